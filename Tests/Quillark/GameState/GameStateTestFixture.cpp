/*
 * Wraps the networked pair in recording: the event override and analytics provider are in place
 * before the worlds start and are removed after they are gone.
 */
#include "GameStateTestFixture.h"

#include "Analytics.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"

void FGameStateCoopTest::ConfigureNetPair(FNetPairOptions& InOptions)
{
	InOptions.GameModeClass = AGameStateTestGameMode::StaticClass();
}

void FGameStateCoopTest::SetUp()
{
	AGameStateUnderTest::RecordStateEvents();
	Analytics = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
	FNetPairTest::SetUp();
	// Tests use the client straight away, so its game state and its relay must both have arrived.
	ASSERT_TRUE(StepUntil([&] { return Client() != nullptr && AServerRelay::GetLocalServerRelay(ClientWorld) != nullptr; }));
	Step(2);
}

void FGameStateCoopTest::TearDown()
{
	FNetPairTest::TearDown();
	FAnalytics::Get().ResetDefaultConfiguredProvider();
	AGameStateUnderTest::StaticClass()->ClearScriptOverride(FName(TEXT("OnCurrentGameStateChanged")));
}

int32 FGameStateCoopTest::CountGameEnds(const FString& EndReason) const
{
	int32 Count = 0;
	for (const FAnalyticsProviderRecording::FRecordedEvent* Event : Analytics->FindEvents(TEXT("GameEnd")))
	{
		// Adds 1 only if the first attribute is the matching end reason. An event without
		// attributes adds 0.
		Count += Event->Attributes.Num() > 0 && Event->Attributes[0].AttrName == TEXT("end_reason") && Event->Attributes[0].AttrValueString == EndReason ? 1 : 0;
	}
	return Count;
}
