#pragma once
// The names of the REST form fields; part of the wire format.
class ApiSendKey {
public:
    static constexpr const char* NameKey = "name";
    static constexpr const char* UuidKey = "uuid";
    static constexpr const char* BlackUuidKey = "black";
    static constexpr const char* WhiteUuidKey = "white";
    static constexpr const char* RecordKey = "record";
    static constexpr const char* ResultKey = "result";
    static constexpr const char* LimitKey = "limit";
    static constexpr const char* BeginIndexKey = "begin_index";
    static constexpr const char* OsNameKey = "os_name";
    static constexpr const char* RecoveryPasswordKey = "pass";
    static constexpr const char* AvatarIdKey = "avatar";
    static constexpr const char* GenderIdKey = "gender";
    // The finished game's id on a result upload (optional): a repeat is stored once.
    static constexpr const char* GameIdKey = "game_id";
};
