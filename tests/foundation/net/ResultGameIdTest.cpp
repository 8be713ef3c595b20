/*
 * Sends one finished game twice under the same id and checks both the fields on the wire and the
 * games the server holds afterwards.
 */
#include "RestClientTest.hpp"

namespace nettest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(RestClientTest, AResultSentAgainWithItsGameIdIsStoredOnce)
{
    const TestAccount black = CreateAccount("kuro");
    const TestAccount white = CreateAccount("shiro");
    StoreAccount(black);
    const std::string id = "4f1c9d0e2b7a4c61a8e3f5d7b9c1e2a4";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto saved =
            Call([&] { return Api().SaveResult(black.uuid, white.uuid, "f5d6c3d3", 1, std::nullopt, {}, id); });
        EXPECT_TRUE(saved.IsSucceed()) << attempt;
    }
    const auto call = LastCall("result/save");
    // The whole list is compared, so order counts; the nullopt argument adds no field.
    EXPECT_EQ(FieldNames(call), (Strings{"black", "white", "record", "result", "game_id", "api_key"}));
    EXPECT_EQ(FieldValue(call, "game_id"), id);
    // Both attempts reported success, so the repeat is accepted without adding a second game.
    EXPECT_EQ(Server().Hook("state")["games"].size(), 1u);
}

}  // namespace
}  // namespace nettest
