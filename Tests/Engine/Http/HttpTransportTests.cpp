#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Private/CurlLibrary.h"

namespace
{
constexpr const char* TransportFileName = "libcurl.so.4";

bool IsTransportInProcess()
{
	void* Handle = dlopen(TransportFileName, RTLD_NOW | RTLD_NOLOAD);
	if (Handle != nullptr)
	{
		dlclose(Handle);
	}
	return Handle != nullptr;
}

// Runs in a process of its own (the test binary started afresh), so no earlier test has
// sent a request yet. Exit code 0 means every step held.
[[noreturn]] void CheckTransportOpensAtTheFirstRequest(const std::string& Url)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FString(Url));
	FHttpModule::Get().Tick(0.005f);
	if (IsTransportInProcess())
	{
		std::_Exit(1);
	}
	bool bCompleted = false;
	Request->OnProcessRequestComplete().BindLambda([&bCompleted](FHttpRequestPtr, FHttpResponsePtr, bool bConnected) { bCompleted = bConnected; });
	if (!Request->ProcessRequest() || !IsTransportInProcess())
	{
		std::_Exit(2);
	}
	std::_Exit(TickHttpUntil([&] { return bCompleted; }) ? 0 : 3);
}
}

// The transport and the libraries it needs stay out of a process that sends nothing: the host's
// start-up and the runs that never reach an online service.
TEST(HttpTransport, OpensOnlyAtTheFirstRequestAndThenServesIt)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	FLoopbackHttpServer Server;
	Server.Enqueue({200, "ok", {}});
	const std::string Url = Server.GetBaseUrl() + "/first";
	EXPECT_EXIT(CheckTransportOpensAtTheFirstRequest(Url), ::testing::ExitedWithCode(0), "");
}

struct FUnusableLibraryCase
{
	const char* FileName;
	const char* ExpectedInError;
};

class HttpTransportUnusableTest : public ::testing::TestWithParam<FUnusableLibraryCase>
{
};

TEST_P(HttpTransportUnusableTest, IsNotLoadedAndSaysWhy)
{
	const FUnusableLibraryCase& Case = GetParam();
	const FCurlLibrary Library(Case.FileName);
	EXPECT_FALSE(Library.IsLoaded());
	EXPECT_NE(Library.GetLoadError().ToStdString().find(Case.ExpectedInError), std::string::npos) << Library.GetLoadError().ToStdString();
}

INSTANTIATE_TEST_SUITE_P(Libraries, HttpTransportUnusableTest,
	::testing::Values(
		FUnusableLibraryCase{"libquillark-no-such-transport.so.4", "libquillark-no-such-transport.so.4"},
		// A library that opens but is not the transport: its table would be half empty.
		FUnusableLibraryCase{"libz.so.1", "no function curl_global_init"}));

TEST(HttpTransport, TheInstalledTransportResolvesEveryFunction)
{
	const FCurlLibrary Library(TransportFileName);
	EXPECT_TRUE(Library.IsLoaded()) << Library.GetLoadError().ToStdString();
	EXPECT_TRUE(Library.GetLoadError().IsEmpty());
}
