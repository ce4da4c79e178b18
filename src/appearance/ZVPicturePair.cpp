/*
 * Holds the 1x and "@2x" pictures and names of one node and decides which name the node draws.
 * setPicName and setPic store a value, report it on the page and end in updateImageName where the
 * drawn name may change; chooseName then applies the rules for the built-in pair. Those rules can
 * call setPicName again, so updateImageName may run nested inside itself. Unlike a plain null
 * test, a name here counts as present only when it is not empty.
 */
#include "ZVPicturePair.h"

#include "KeyValueObserving.h"
#include "PathText.h"
#include "ZVDragDropView.h"
#include "ZVImageCache.h"

namespace {

bool present(const QString &name)
{
    return !name.isEmpty();
}

} // namespace

// One side of the pair: the page's picture and name, and the node's name of that side.
struct ZVPicturePair::Side
{
    Image &picture;
    QString &name;
    const char *pictureKey;
    const char *nameKey;
    const QString &builtIn;
    int wellType;
    QString (ZVImageNode::*nodeName)() const;
    void (ZVImageNode::*setNodeName)(const QString &);
    QString (ZVImageNode::*otherNodeName)() const;
};

ZVPicturePair::ZVPicturePair(QObject *page, Defaults defaults) : m_page(page), m_defaults(std::move(defaults)) {}

ZVPicturePair::Side ZVPicturePair::side(bool retina)
{
    if (retina) {
        return {m_biggerPic, m_biggerPicName, "biggerPic", "biggerPicName", m_defaults.retina, 2,
                &ZVImageNode::seRetinaImageName, &ZVImageNode::setSeRetinaImageName, &ZVImageNode::seNormalImageName};
    }
    return {m_normalPic, m_normalPicName, "normalPic", "normalPicName", m_defaults.normal, 1,
            &ZVImageNode::seNormalImageName, &ZVImageNode::setSeNormalImageName, &ZVImageNode::seRetinaImageName};
}

bool ZVPicturePair::isRetinaTwinOf(const QString &choice, const QString &drawn)
{
    const QStringList parts = choice.split(QStringLiteral("@2x"));
    return parts.size() >= 2 && parts.first() == pathtext::deletingExtension(drawn);
}

void ZVPicturePair::setPicName(bool retina, const QString &name)
{
    const Side s = side(retina);
    ZVImageNode *node = m_node.data();
    if (present(name)) {
        if (name == s.name)
            return;
        kvo::assign(m_page, s.nameKey, s.name, name);
        if (node && (node->*s.nodeName)() != name)
            (node->*s.setNodeName)(name);
        return;
    }
    if (!present(s.name))
        return;
    kvo::assign(m_page, s.nameKey, s.name, QString());
    if (node && present((node->*s.nodeName)())) {
        // A side may go empty only while the other still has a name. Otherwise the built-in name
        // takes its place, so the node is not left without any.
        if (present((node->*s.otherNodeName)())) {
            (node->*s.setNodeName)(QString());
        } else {
            // Stored directly, so the page's key has reported only the empty name.
            s.name = s.builtIn;
            (node->*s.setNodeName)(s.builtIn);
        }
    }
    clearedName(retina);
}

// The well pair tells of a cleared well by its name alone: the picture goes with it.
void ZVPicturePair::clearedName(bool retina)
{
    Image &held = side(retina).picture;
    if (held.isNull())
        return;
    held = Image();
    // The picture is emptied first, so a nested clearing of the same side finds nothing held and
    // stops.
    updateImageName();
}

void ZVPicturePair::setPic(bool retina, const Image &picture)
{
    const Side s = side(retina);
    if (picture.isNull()) {
        if (s.picture.isNull()) {
            // The well may show a picture that the pair does not hold, so it is reset even though
            // nothing changes here.
            if (m_wells)
                m_wells->resetViewByType(s.wellType);
            return;
        }
        s.picture = Image();
        updateImageName();
        return;
    }
    if (picture == s.picture)
        return;
    kvo::assign(m_page, s.pictureKey, s.picture, picture);
    // The cache key is the stored name, so setPicName has to come before setPic.
    ZVImageCache::addImageToCache(s.name, picture);
    updateImageName();
}

// Not a pure query: it may rewrite the node's names so that a built-in name does not stay beside a
// user's own.
QString ZVPicturePair::chooseName()
{
    ZVImageNode *node = m_node.data();
    const QString n = node->seNormalImageName();
    const QString r = node->seRetinaImageName();
    const bool retinaScreen = ZVImageCache::isRetina();
    // With no name at all, both sides take the built-in pair, and the screen decides which of the
    // two is drawn.
    if (!present(n) && !present(r)) {
        m_normalPicName = m_defaults.normal;
        m_biggerPicName = m_defaults.retina;
        node->setSeNormalImageName(m_defaults.normal);
        node->setSeRetinaImageName(m_defaults.retina);
        return retinaScreen ? m_defaults.retina : m_defaults.normal;
    }
    if (!present(r))
        return n;
    if (!present(n))
        return r;
    // A user's 1x name beside the built-in "@2x" name: the built-in one is dropped. setPicName
    // empties it because the 1x name is present, and a nested updateImageName then sees only the
    // 1x name, so the recursion ends.
    if (n != m_defaults.normal && r == m_defaults.retina) {
        if (present(m_biggerPicName))
            setPicName(true, QString());
        else
            node->setSeRetinaImageName(QString());
        return n;
    }
    if (n == m_defaults.normal && r != m_defaults.retina) {
        if (present(m_normalPicName))
            setPicName(false, QString());
        else
            node->setSeNormalImageName(QString());
        return r;
    }
    const QString drawn = node->imgName();
    if (present(drawn) && (drawn == r || drawn == n))
        return drawn;
    return retinaScreen ? r : n;
}

void ZVPicturePair::updateImageName()
{
    if (!m_node)
        return;
    const QString choice = chooseName();
    if (nameChosen)
        nameChosen(choice);
    // Read only after chooseName, whose nested update may already have written a new drawn name.
    const QString drawn = m_node->imgName();
    // A drawn 1x name is kept when the choice is its "@2x" form. nameChosen has been told by now,
    // but showChoice is not.
    if (present(drawn) && drawn != choice && isRetinaTwinOf(choice, drawn))
        return;
    if (showChoice)
        showChoice(choice);
    if (drawn != choice)
        m_node->setImgName(choice);
}

Image ZVPicturePair::shownPicture(bool retina) const
{
    if (!m_node)
        return Image();
    const QString name = retina ? m_node->seRetinaImageName() : m_node->seNormalImageName();
    const QString &builtIn = retina ? m_defaults.retina : m_defaults.normal;
    return present(name) && name != builtIn ? ZVImageCache::imageFromName(name) : Image();
}

void ZVPicturePair::buildImportImgView()
{
    if (m_wells)
        m_wells->resetCurrentView();
    setPic(false, Image());
    setPic(true, Image());
    if (!m_node)
        return;
    for (const bool retina : {false, true}) {
        const QString name = retina ? m_node->seRetinaImageName() : m_node->seNormalImageName();
        if (present(name) && name != (retina ? m_defaults.retina : m_defaults.normal)) {
            // Built-in names are skipped above, so the wells stay blank for them; for others the
            // name precedes the picture it will key in the cache.
            setPicName(retina, name);
            setPic(retina, ZVImageCache::imageFromName(name));
        }
    }
}
