#pragma once

class ZVUserInfo;

// Answers whether an account is logged in; the edit window asks before it shows the Publish page.
class ZVSkinEditorLoginUtility
{
public:
    static ZVSkinEditorLoginUtility &sharedInstance();

    explicit ZVSkinEditorLoginUtility(ZVUserInfo &store) : m_store(store) {}

    // The account store's "kCurrentUserState" is "1".
    bool userLogin() const;

private:
    ZVUserInfo &m_store;
};
