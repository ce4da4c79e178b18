/*
 * Holds one pointer per service and resolves it at each call, so callers always get a usable
 * object and need no null check.
 */
#include "ZVShellServices.h"

namespace {

ZVStatisticsService *&installedStatistics()
{
    static ZVStatisticsService *service = nullptr;
    return service;
}

ZVAccountService *&installedAccount()
{
    static ZVAccountService *service = nullptr;
    return service;
}

} // namespace

namespace shellservices {

void setStatistics(ZVStatisticsService *service)
{
    installedStatistics() = service;
}

void setAccount(ZVAccountService *service)
{
    installedAccount() = service;
}

ZVStatisticsService &statistics()
{
    // The base class itself serves as the fallback, through its empty virtual methods.
    static ZVStatisticsService none;
    return installedStatistics() ? *installedStatistics() : none;
}

ZVAccountService &account()
{
    static ZVAccountService none;
    return installedAccount() ? *installedAccount() : none;
}

} // namespace shellservices
