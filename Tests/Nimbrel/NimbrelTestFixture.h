#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpManager.h"
#include "Interfaces/IHttpRequest.h"
#include "JsonObjectConverter.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelError.h"
#include "NimbrelModule.h"
#include "NimbrelSettings.h"

// What one service callback saw: how often it ran, and the last call's arguments (the result
// record as JSON, since it is only valid during the call).
struct FNimbrelCallLog
{
	int Calls = 0;
	bool bSuccess = false;
	bool bHadResult = false;
	int32 Code = -1;
	std::string Message;
	nlohmann::json Result;
};

template <typename ResultType>
TNimbrelCallback<ResultType> LogInto(FNimbrelCallLog& Log)
{
	return [&Log](bool bSuccess, const ResultType* Result, const FNimbrelError& Error)
	{
		++Log.Calls;
		Log.bSuccess = bSuccess;
		Log.bHadResult = Result != nullptr;
		Log.Code = Error.Code;
		Log.Message = Error.Message.ToStdString();
		if (Result != nullptr)
		{
			FString Text;
			FJsonObjectConverter::UStructToJsonObjectString(ResultType::StaticStruct(), Result, Text, 0, 0, 0, false);
			Log.Result = nlohmann::json::parse(Text.ToStdString());
		}
	};
}

inline constexpr const char* TestAnonymousToken = "anon.test.token";

// A fresh plug-in module pointed at a loopback server, with the settings in the engine ini.
class FNimbrelServiceTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (GEngineIni.IsEmpty())
		{
			GEngineIni = TEXT("NimbrelTestsEngine.ini");
		}
		SetBaseUrl(Server.GetBaseUrl());
		GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("AnonymousBearerToken"), TEXT("anon.test.token"), GEngineIni);
		Module = std::make_unique<FNimbrelModule>();
		Module->StartupModule();
	}

	void TearDown() override
	{
		// Let nothing of this test reach the next one.
		TickHttpFrames(5);
		Module.reset();
		FHttpModule::Get().Shutdown();
	}

	static void SetBaseUrl(const std::string& Url)
	{
		GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Url), GEngineIni);
	}

	// Ticks until the log has a call, then a few frames more so a second call would show.
	static void WaitFor(const FNimbrelCallLog& Log)
	{
		ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
		TickHttpFrames(10);
	}

	Nimbrel::FAuthInterface& Auth() { return *Module->GetAuthInterface(); }

	// Signs in with the canned answer and returns the call's log.
	FNimbrelCallLog SignIn(const std::string& Token = "session-1", const std::string& AccountId = "acc-1")
	{
		Server.Enqueue({200, "{\"token\":\"" + Token + "\",\"account\":{\"name\":\"n\",\"id\":\"" + AccountId + "\",\"origin\":{\"platform\":\"STEAM\",\"id\":\"765\"},\"displayName\":\"Dee\"}}"});
		FNimbrelCallLog Log;
		FAuth_AuthorizeOptions Options;
		Options.Code = TEXT("platform-code");
		Options.Platform = TEXT("STEAM");
		EXPECT_TRUE(Auth().Authorize(Options, LogInto<FAuth_OnAuthorizeCompleteCallbackInfo>(Log)));
		WaitFor(Log);
		return Log;
	}

	FLoopbackHttpServer Server;
	std::unique_ptr<FNimbrelModule> Module;
};
