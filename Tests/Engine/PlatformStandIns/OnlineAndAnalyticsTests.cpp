/*
 * Checks the registry of online subsystems, the login delegates of one subsystem, and the choice
 * of analytics provider from the engine ini. The registry and the analytics object are shared by
 * the process, so these tests undo or reset what they set up there. Both keep what they created: a
 * repeated lookup gives the same object until the service is unregistered or the provider is
 * reset.
 */
#include "CoreMinimal.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "Misc/ConfigCacheIni.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"

#include <gtest/gtest.h>

TEST(OnlineSubsystemTests, NullAlwaysExistsAndOthersOnlyWhenRegistered)
{
	FOnlineSubsystemModule& Module = FOnlineSubsystemModule::Get();
	ASSERT_NE(IOnlineSubsystem::Get(TEXT("Null")), nullptr);
	EXPECT_EQ(IOnlineSubsystem::Get(TEXT("Null"))->GetSubsystemName(), FName(TEXT("Null")));
	EXPECT_EQ(IOnlineSubsystem::Get(TEXT("Steam")), nullptr);

	Module.RegisterPlatformService(TEXT("Steam"),
		[](FName Name) -> IOnlineSubsystemPtr { return MakeShared<FOnlineSubsystemImpl, ESPMode::ThreadSafe>(Name, TEXT("480")); });
	// Registered as "Steam" and found as "steam": the lookup ignores case.
	IOnlineSubsystem* Steam = IOnlineSubsystem::Get(TEXT("steam"));
	ASSERT_NE(Steam, nullptr);
	EXPECT_EQ(Steam->GetAppId(), TEXT("480"));
	EXPECT_EQ(IOnlineSubsystem::Get(TEXT("Steam")), Steam);

	IOnlineSubsystem::ChangeDefaultSubsystem(TEXT("Steam"));
	EXPECT_EQ(IOnlineSubsystem::Get(), Steam);
	// A default without a registered service gives null; there is no fall back to the Null
	// subsystem.
	IOnlineSubsystem::ChangeDefaultSubsystem(TEXT("Epic"));
	EXPECT_EQ(IOnlineSubsystem::Get(), nullptr);

	Module.UnregisterPlatformService(TEXT("Steam"));
	EXPECT_EQ(IOnlineSubsystem::Get(TEXT("Steam")), nullptr);
	// The default still stands at "Epic" here, and later tests use the same module.
	Module.ReloadConfiguredNames();
}

TEST(OnlineSubsystemTests, LoginResultsReachTheBindingsOfTheirUser)
{
	FOnlineSubsystemImpl Subsystem(TEXT("Test"));
	IOnlineIdentityPtr Identity = Subsystem.GetIdentityInterface();
	TArray<FString> Seen;
	FDelegateHandle Handle = Identity->AddOnLoginCompleteDelegate_Handle(0,
		FOnLoginCompleteDelegate::CreateLambda([&Seen](int32 User, bool bOk, const FUniqueNetId& Id, const FString& Error)
			{ Seen.Add(FString::Printf(TEXT("%d %d %s %s"), User, bOk ? 1 : 0, *Id.ToString(), *Error)); }));
	EXPECT_TRUE(Identity->IsOnLoginCompleteBound(0));
	EXPECT_FALSE(Identity->IsOnLoginCompleteBound(1));
	// Three results are triggered, but only the one for user 0 reaches the binding. Users 1 and 7
	// have none, and triggering for them does no harm.
	Identity->TriggerOnLoginCompleteDelegates(1, true, FUniqueNetId(TEXT("other")), FString());
	Identity->TriggerOnLoginCompleteDelegates(0, false, FUniqueNetId(TEXT("me")), TEXT("nope"));
	Identity->TriggerOnLoginCompleteDelegates(7, true, FUniqueNetId(), FString());
	EXPECT_EQ(Seen, TArray<FString>({TEXT("0 0 me nope")}));
	Identity->ClearOnLoginCompleteDelegate_Handle(0, Handle);
	EXPECT_FALSE(Identity->IsOnLoginCompleteBound(0));
	// Clearing also resets the caller's handle, so it cannot be used to clear twice.
	EXPECT_FALSE(Handle.IsValid());
}

TEST(AnalyticsModuleTests, TheConfiguredProviderComesFromTheEngineIni)
{
	if (!GConfig)
	{
		FConfigCacheIni::InitializeConfigSystem();
	}
	FAnalytics& Analytics = FAnalytics::Get();
	GConfig->SetString(TEXT("Analytics"), TEXT("ProviderModuleName"), TEXT(""), GEngineIni);
	// The provider is kept between calls, so a changed ini value takes effect only after this
	// reset.
	Analytics.ResetDefaultConfiguredProvider();
	EXPECT_FALSE(Analytics.GetDefaultConfiguredProvider().IsValid());

	GConfig->SetString(TEXT("Analytics"), TEXT("ProviderModuleName"), TEXT("AnalyticsRecording"), GEngineIni);
	Analytics.ResetDefaultConfiguredProvider();
	TSharedPtr<IAnalyticsProvider> Provider = Analytics.GetDefaultConfiguredProvider();
	ASSERT_TRUE(Provider.IsValid());
	EXPECT_EQ(Analytics.GetDefaultConfiguredProvider(), Provider);
	Provider->StartSession({FAnalyticsEventAttribute(TEXT("analytics_version"), 27.0)});
	Provider->RecordEvent(TEXT("BootStart"));
	Provider->EndSession();
	// The cast is unchecked and holds only because the ini names AnalyticsRecording as the
	// provider's module.
	const FAnalyticsProviderRecording& Recording = static_cast<const FAnalyticsProviderRecording&>(*Provider);
	EXPECT_EQ(Recording.SessionStarts.Num(), 1);
	EXPECT_EQ(Recording.Events.Num(), 1);
	EXPECT_EQ(Recording.SessionEnds, 1);
	Analytics.ResetDefaultConfiguredProvider();
}
