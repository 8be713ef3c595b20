// The rankings drawn by the software renderer: every text stands out from what it is
// drawn on by at least 4.5:1: the header, the tabs (the chosen one included), and each
// line's rank, name and rate on each of the four line pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.hpp"
#include "foundation/PrefsKey.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/ranking/RankingPane.hpp"

namespace {

using apptest::RenderPhone;

double luminance(const platform::Color& c)
{
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const platform::Color& a, const platform::Color& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(RankingContrastTest, EveryTextReadsOnWhatItIsDrawnOn)
{
    // The user's own line among the top three, then below them: all four pictures.
    for (const int ownRank : {2, 5}) {
        SCOPED_TRACE("own rank " + std::to_string(ownRank));
        RenderPhone phone("Ranking");
        auto& prefs = platform::PhoneStorage::of(phone.context()).preferences();
        prefs.setString(PrefsKey::UuidKey, "me");
        prefs.setString(PrefsKey::NameKey, "わたし");
        // The scene's own requests find no server: wait until they have given up.
        for (int i = 0; i < 600 && phone.ui().isActive("Loading/LoadingPane"); ++i) {
            phone.harness.step();
            SDL_Delay(1);
        }
        ASSERT_FALSE(phone.ui().isActive("Loading/LoadingPane"));
        std::vector<Ranking::DataType::RankInfo> lines;
        for (int rank = 1; rank <= 6; ++rank) {
            const std::string uuid = rank == ownRank ? "me" : "player" + std::to_string(rank);
            lines.emplace_back(
                rank, 1600.0f - 10.0f * static_cast<float>(rank),
                std::vector<Ranking::DataType::RankInfo::UserInfo>{{uuid, "Player" + std::to_string(rank)}});
        }
        phone.harness.run([&] {
            auto* pane = phone.context().scenes().findObjectOfType<Ranking::View::RankingPane>(true);
            ASSERT_NE(pane, nullptr);
            pane->Output(Ranking::DataType::RankInfos(lines));
        });
        phone.harness.step(2);
        phone.draw();

        std::vector<std::string> paths{"Canvas/Header/Title", "Canvas/Tabs/Top/Text", "Canvas/Tabs/Around/Text"};
        for (int i = 0; i < 6; ++i)
            for (const char* part : {"Rank", "Info/Name", "Rate"})
                paths.push_back("Canvas/List/Content/Line" + std::to_string(i) + "/" + part);
        for (const std::string& path : paths) {
            const platform::Rect r = phone.rectOf(path);
            // The picture: the median of the band through the text's middle, where most
            // pixels are background; the text: the glyph pixel farthest from it.
            std::vector<float> reds, greens, blues;
            const int middle = static_cast<int>(r.center().y);
            for (int y = middle - 20; y <= middle + 20; ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
                    const platform::Color seen = phone.canvas.pixel(x, y);
                    reds.push_back(seen.r);
                    greens.push_back(seen.g);
                    blues.push_back(seen.b);
                }
            const auto median = [](std::vector<float>& values) {
                std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
                return values[values.size() / 2];
            };
            const platform::Color picture{median(reds), median(greens), median(blues), 1.0f};
            // Glyphs lie within a font size of the middle; the line's outline does not.
            const int reach = static_cast<int>(phone.ui().widget<platform::Text>(path).fontSize() * 0.7f);
            platform::Color text = picture;
            int farthest = 0;
            for (int y = middle - reach; y <= middle + reach; ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
                    const platform::Color seen = phone.canvas.pixel(x, y);
                    if (const int d = apptest::distance(seen, picture); d > farthest) {
                        farthest = d;
                        text = seen;
                    }
                }
            EXPECT_GE(contrast(text, picture), 4.5)
                << path << ": " << text.r * 255 << "," << text.g * 255 << "," << text.b * 255 << " on "
                << picture.r * 255 << "," << picture.g * 255 << "," << picture.b * 255;
        }
    }
}

}  // namespace
