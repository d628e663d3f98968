#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Logging/CapturedLog.h"
#include "Private/CurlLibrary.h"
#include "Process/LibraryInProcess.h"

namespace
{
constexpr const char* TransportFileName = "libcurl.so.4";

// Runs in a process of its own (the test binary started afresh), so no earlier test has
// sent a request yet. Exit code 0 means every step held.
[[noreturn]] void CheckTransportOpensAtTheFirstRequest(const std::string& Url)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FString(Url));
	FHttpModule::Get().Tick(0.005f);
	if (IsLibraryInProcess(TransportFileName))
	{
		std::_Exit(1);
	}
	bool bCompleted = false;
	Request->OnProcessRequestComplete().BindLambda([&bCompleted](FHttpRequestPtr, FHttpResponsePtr, bool bConnected) { bCompleted = bConnected; });
	if (!Request->ProcessRequest() || !IsLibraryInProcess(TransportFileName))
	{
		std::_Exit(2);
	}
	std::_Exit(TickHttpUntil([&] { return bCompleted; }) ? 0 : 3);
}

// Runs in a process of its own whose transport file name finds a library that is not the
// transport. Exit code 0 means every step held.
[[noreturn]] void CheckEveryRequestFailsOnceWithoutTheTransport()
{
	FCapturedLog Log(TEXT("LogHttp"));
	int Completions = 0;
	bool bAnyConnectedOrAnswered = false;
	for (int Attempt = 0; Attempt < 2; ++Attempt)
	{
		FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(TEXT("http://127.0.0.1:9/online"));
		Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
		{
			++Completions;
			bAnyConnectedOrAnswered |= bConnected || Response.IsValid();
		});
		if (Request->ProcessRequest())
		{
			std::_Exit(1);
		}
		TickHttpFrames(3);
		if (Request->GetStatus() != EHttpRequestStatus::Failed)
		{
			std::_Exit(2);
		}
	}
	if (Completions != 2 || bAnyConnectedOrAnswered)
	{
		std::_Exit(3);
	}
	if (Log.CountLinesWith("could not be loaded: it has no function curl_global_init") != 1)
	{
		std::_Exit(4);
	}
	std::_Exit(Log.CountLinesWith("/online failed: the HTTP transport could not be loaded") == 2 ? 0 : 5);
}

// The full path of a library the process can open, or empty.
std::string LibraryPath(const char* FileName)
{
	void* Handle = dlopen(FileName, RTLD_NOW);
	link_map* Map = nullptr;
	std::string Path = Handle != nullptr && dlinfo(Handle, RTLD_DI_LINKMAP, &Map) == 0 ? Map->l_name : "";
	if (Handle != nullptr)
	{
		dlclose(Handle);
	}
	return Path;
}

// Sets an environment variable (inherited by the processes the test starts) while it lives.
class FScopedEnvironment
{
public:
	FScopedEnvironment(const char* InName, const std::string& Value)
		: Name(InName)
	{
		if (const char* Old = std::getenv(InName))
		{
			OldValue = Old;
		}
		setenv(InName, Value.c_str(), 1);
	}
	~FScopedEnvironment()
	{
		if (OldValue)
		{
			setenv(Name, OldValue->c_str(), 1);
		}
		else
		{
			unsetenv(Name);
		}
	}

private:
	const char* Name;
	std::optional<std::string> OldValue;
};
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

// A transport that cannot be used is reported once; every request then fails by itself, with
// its own line and one completion that carries no response.
TEST(HttpTransport, WithoutATransportEveryRequestFailsOnceAndVisibly)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const std::string NotTheTransport = LibraryPath("libz.so.1");
	ASSERT_FALSE(NotTheTransport.empty());
	const std::filesystem::path Directory = std::filesystem::path(::testing::TempDir()) / ("quillark-no-transport-" + std::to_string(getpid()));
	std::filesystem::create_directories(Directory);
	std::filesystem::remove(Directory / TransportFileName);
	std::filesystem::create_symlink(NotTheTransport, Directory / TransportFileName);
	{
		const char* SearchedBefore = std::getenv("LD_LIBRARY_PATH");
		const FScopedEnvironment SearchPath("LD_LIBRARY_PATH", Directory.string() + (SearchedBefore != nullptr ? std::string(":") + SearchedBefore : std::string()));
		EXPECT_EXIT(CheckEveryRequestFailsOnceWithoutTheTransport(), ::testing::ExitedWithCode(0), "");
	}
	std::filesystem::remove_all(Directory);
}
