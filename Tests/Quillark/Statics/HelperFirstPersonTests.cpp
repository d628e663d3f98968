/*
 * Takes the host player into first person and back through the helper library, and reads from a
 * recording provider what was reported to analytics. The fixture installs a fresh recorder for
 * each test, so event counts start at zero. The test is one sequence in which each step builds on
 * the events and the possessed pawn left by the one before.
 */
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/FirstPersonPlayerStart.h"
#include "Game/Player/PlayerCharacter.h"
#include "StaticsWorldTest.h"

namespace
{
	using UHelper = UCorvainHelperLibrary;

	class FHelperFirstPersonTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Provider = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
		}

		virtual void TearDown() override
		{
			// Undone in the reverse order of SetUp, so the recorder is no longer the default when
			// the world is torn down.
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FStaticsWorldTest::TearDown();
		}

		ACorvainPlayerController* Host() const { return Cast<ACorvainPlayerController>(HostController()); }

		// Shared with the analytics module, which reports to the same recorder the test reads.
		TSharedPtr<FAnalyticsProviderRecording> Provider;
	};
}

TEST_F(FHelperFirstPersonTest, PlayersSwitchOnlyAtATaggedStartAndWithAFirstPersonClass)
{
	ASSERT_NE(Host(), nullptr);
	AFirstPersonPlayerStart* Start = World->SpawnActor<AFirstPersonPlayerStart>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	Start->FirstPersonStartTag = TEXT("FP_Test");
	TArray<AFirstPersonPlayerCharacter*> Spawned;

	// No start of that tag: nothing sent, nothing spawned.
	EXPECT_FALSE(UHelper::SpawnAllPlayersInFirstPerson(World, TEXT("FP_Other"), Spawned));
	EXPECT_TRUE(Provider->FindEvents(TEXT("begin_first_person")).IsEmpty());

	// A start, but no controller with a first-person class: the event, and nobody switched.
	EXPECT_FALSE(UHelper::SpawnAllPlayersInFirstPerson(HostCharacter(), TEXT("FP_Test"), Spawned));
	// Exactly one event also shows that the call with the unknown tag sent none.
	ASSERT_EQ(Provider->FindEvents(TEXT("begin_first_person")).Num(), 1);
	EXPECT_EQ(Provider->FindEvents(TEXT("begin_first_person"))[0]->GetAttribute(TEXT("start_tag")), TEXT("FP_Test"));
	EXPECT_EQ(Provider->FindEvents(TEXT("begin_first_person"))[0]->GetAttribute(TEXT("{}:world_pos")),
		UHelper::ConvertCoordinateForAnalytics(HostCharacter()->GetActorLocation()));
	EXPECT_TRUE(Spawned.IsEmpty());

	// Kept before the switch, because the return must give back this very pawn and not a new one.
	APlayerCharacter* Character = HostCharacter();
	Host()->FirstPersonCharacterClass = AFirstPersonPlayerCharacter::StaticClass();
	ASSERT_TRUE(UHelper::SpawnAllPlayersInFirstPerson(World, TEXT("FP_Test"), Spawned));
	ASSERT_EQ(Spawned.Num(), 1);
	EXPECT_EQ(Host()->GetPawn(), Spawned[0]);

	TArray<APawn*> Returned;
	EXPECT_TRUE(UHelper::ReturnAllPlayersFromFirstPerson(World, Returned));
	EXPECT_EQ(Returned, TArray<APawn*>{Character});
	EXPECT_EQ(Host()->GetPawn(), Character);
	// Nobody in first person any more: the event still goes, and nobody returns.
	Returned.Reset();
	EXPECT_FALSE(UHelper::ReturnAllPlayersFromFirstPerson(World, Returned));
	EXPECT_EQ(Provider->FindEvents(TEXT("end_first_person")).Num(), 2);
	// Both end events come from the two return calls, and the first carries the origin as its
	// position.
	EXPECT_EQ(Provider->FindEvents(TEXT("end_first_person"))[0]->GetAttribute(TEXT("{}:world_pos")), UHelper::ConvertCoordinateForAnalytics(FVector::ZeroVector));
}
