/*
 * Points both subsystem names at a fresh test platform before the game instance initialises, then
 * steps polls and completions by hand. The teardown releases the instance before the platform and
 * restores the names.
 */
#include "SocialPlatformTest.h"

#include "Game/Social/SocialConfig.h"

void FSocialPlatformTest::SetUp()
{
	SavedSubsystemName = USocialConfig::OnlineSubSystemName;
	SavedSessionSubsystemName = USocialConfig::OnlineSubSystemForSessionName;
	const FName HostName(TEXT("SocialTestHost"));
	Platform = MakeUnique<FOnlineTestPlatform>(HostName);
	USocialConfig::OnlineSubSystemName = HostName;
	USocialConfig::OnlineSubSystemForSessionName = HostName;
	Instance = NewObject<USocialTestGameInstance>(GetTransientPackage());
	Instance->AddToRoot();
	Instance->Init();
}

void FSocialPlatformTest::TearDown()
{
	Instance->RemoveFromRoot();
	Instance = nullptr;
	Platform.Reset();
	USocialConfig::OnlineSubSystemName = SavedSubsystemName;
	USocialConfig::OnlineSubSystemForSessionName = SavedSessionSubsystemName;
}

void FSocialPlatformTest::Run(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		Social()->PollTasks(0.f);
		Platform->Pump();
	}
	// One more poll takes up what the last Pump delivered.
	Social()->PollTasks(0.f);
}
