#pragma once
// The keys of the preferences store; stored data, so every literal is binding. The
// system uses no other preference entries. "token" and "recoverPass" are credentials:
// they are kept in the store's protected form and never written to the log.
class PrefsKey {
public:
    static constexpr const char* NameKey = "name";  // string, default ""
    static constexpr const char* UuidKey = "uuid";  // string, "" = no account yet
    static constexpr const char* GenderIdKey = "gender";  // int Gender, -1 = not chosen
    static constexpr const char* AvatarIdKey = "avatar";  // int, -1 = none (server id is one higher)
    static constexpr const char* TokenKey = "token";  // protected string
    static constexpr const char* PlayerDataKey = "PlayerData";  // string (JSON), default ""
    static constexpr const char* RecoveryPasswordKey = "recoverPass";  // protected string
    static constexpr const char* StillSendRecordsKey = "StillSendRecords";  // string (JSON)
    static constexpr const char* ViewRankingTypeKey = "viewRanking";  // string, default null
    static constexpr const char* SelectedPracticeIndexKey = "pracIndex";  // int, default 0
    static constexpr const char* RestViewInterstitialKey = "restViewAd";  // int, default 2
    static constexpr const char* ToReviewPlayCountKey = "review";  // int, default 0; -1 = never ask
    static constexpr const char* CanPlaySoundKey = "CanPlaySound";  // int 1/0, default 1
    static constexpr const char* EnableBotKey = "enableBot";  // int 1/0, default 1
    static constexpr const char* AppVersionKey = "appVersion";  // string, default "0"
    static constexpr const char* AlreadyInitKey = "alreadyInit";  // int 0/1, default 0
};
