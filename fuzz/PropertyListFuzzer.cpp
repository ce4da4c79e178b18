// Property lists from bytes, XML and binary, through PropertyList::readData, the reader of
// every "skin.plist", "Info.plist" and settings list. A list that reads must also write again
// in both forms, as the editor writes back what it read.

#include "FuzzSupport.h"
#include "PropertyList.h"
#include "ZVError.h"

#include <cstdint>

using fuzzsupport::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ZVError error;
    const QVariant value = PropertyList::readData(fuzzsupport::bytes(data, size), &error);
    if (!value.isValid()) {
        require(error.domain() == QLatin1String("PropertyList") && !error.userInfo().value("message").toString().isEmpty(),
                "an unreadable list without its error");
        return 0;
    }
    require(error.isNull(), "a list that reads, with an error");
    PropertyList::toData(value, PropertyList::Format::Xml);
    PropertyList::toData(value, PropertyList::Format::Binary);
    return 0;
}
