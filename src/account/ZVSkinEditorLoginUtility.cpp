/*
 * Passes the login question on to the account store at each call, so the answer is never a
 * remembered one.
 */
#include "ZVSkinEditorLoginUtility.h"

#include "ZVUserInfo.h"

ZVSkinEditorLoginUtility &ZVSkinEditorLoginUtility::sharedInstance()
{
    static ZVSkinEditorLoginUtility *utility = new ZVSkinEditorLoginUtility(ZVUserInfo::sharedInstance());
    return *utility;
}

bool ZVSkinEditorLoginUtility::userLogin() const
{
    return m_store.userLogin();
}
