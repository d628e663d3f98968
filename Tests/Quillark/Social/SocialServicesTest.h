#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGame.h"
#include "Http/FakeOnlineServices.h"
#include "Http/HttpTestTicker.h"
#include "INimbrelModuleInterface.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelSettings.h"
#include "SocialOnlineTestTypes.h"

#include <gtest/gtest.h>

#include <string>

// How a request ended, with its result when it succeeded.
enum class ESocialTestOutcome
{
	Pending,
	Succeeded,
	Failed,
	Cancelled,
};

template <typename TResult>
struct TSocialTestOutcome
{
	ESocialTestOutcome Outcome = ESocialTestOutcome::Pending;
	TResult Result{};
};

/*
 * A game instance with the test social manager whose online requests go to a loopback server:
 * the stateful fake services by default, or a server of canned answers (UseCannedServer). The
 * player is signed in as "player-1" (the session token the fake takes for the caller).
 */
class FSocialServicesTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		if (GEngineIni.IsEmpty())
		{
			GEngineIni = TEXT("SocialTestsEngine.ini");
		}
		PointAt(Services.GetBaseUrl());
		Instance = NewObject<USocialTestGameInstance>(GetTransientPackage());
		Instance->AddToRoot();
		Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
		Instance->Init();
		SignIn(TEXT("player-1"));
	}

	virtual void TearDown() override
	{
		TickHttpFrames(5);
		SignIn(FString());
		Instance->RemoveFromRoot();
	}

	void PointAt(const std::string& BaseUrl) { GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(BaseUrl.c_str()), GEngineIni); }
	void UseCannedServer() { PointAt(Canned.GetBaseUrl()); }

	// The session the services know the caller by; the manager's own id follows it.
	void SignIn(const FString& Account)
	{
		INimbrelModuleInterface::Get().GetAuthInterface()->SessionToken = Account;
		Social()->SetAccountId(Account);
	}

	USocialTestManager* Social() const { return Instance->Social(); }

	// Polls the manager's tasks and ticks the HTTP module until the request has ended.
	template <typename TResult>
	TSocialTestOutcome<TResult> Await(FSocialFuture<TResult> Future)
	{
		TSharedRef<TSocialTestOutcome<TResult>> Out = MakeShared<TSocialTestOutcome<TResult>>();
		Future.OnSuccess([Out](const TResult& Result) { Out->Outcome = ESocialTestOutcome::Succeeded; Out->Result = Result; })
			.OnFailure([Out]() { Out->Outcome = ESocialTestOutcome::Failed; })
			.OnCancelled([Out]() { Out->Outcome = ESocialTestOutcome::Cancelled; });
		EXPECT_TRUE(TickHttpUntil([&] {
			Social()->PollTasks(0.0f);
			return Out->Outcome != ESocialTestOutcome::Pending;
		})) << "the request never ended";
		return *Out;
	}

	FFakeOnlineServices Services;
	FLoopbackHttpServer Canned;
	USocialTestGameInstance* Instance = nullptr;
};
