#include "platform/http/HttpRequest.hpp"

#include <gtest/gtest.h>

using platform::checkUrl;
using platform::encodeForm;

namespace {

TEST(HttpRequest, FormEncoding)
{
    EXPECT_EQ(encodeForm({}), "");
    EXPECT_EQ(encodeForm({{"api_key", "abc"}}), "api_key=abc");
    EXPECT_EQ(encodeForm({{"name", "a b"}, {"x", "&=+%/?"}, {"k", "-._~"}}), "name=a+b&x=%26%3D%2B%25%2F%3F&k=-._~");
    EXPECT_EQ(encodeForm({{"name", "名"}, {"e", ""}}), "name=%E5%90%8D&e=");
}

TEST(HttpRequest, UrlRule)
{
    const char* allowed[] = {
        "https://example.com/v1/",   "https://storage.example.com:8443/games/ostrel/MaintenanceState.json",
        "http://127.0.0.1:8765/v1/", "http://127.1.2.3/",
        "http://localhost:80/x",     "HTTP://LOCALHOST/",
        "http://[::1]:8765/v1/",
    };
    for (const char* url : allowed) EXPECT_EQ(checkUrl(url), "") << url;
    const char* refused[] = {
        "http://example.com/",
        "http://127.0.0.1.example.com/",
        "http://128.0.0.1/",
        "http://127.0.0.256/",
        "http://[::2]/",
        "ftp://127.0.0.1/",
        "file:///etc/passwd",
        "https://user:pw@example.com/",
        "http://127.0.0.1@example.com/",
        "127.0.0.1:8765/v1/",
        "https://",
        "https://exa mple.com/",
    };
    for (const char* url : refused) EXPECT_NE(checkUrl(url), "") << url;
}

}  // namespace
