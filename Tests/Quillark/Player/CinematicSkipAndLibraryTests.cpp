// Hold-to-skip, the safe marker transform, the co-op-consistent random integer and the
// once-only flag of the cinematic library.
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "CorvainSaveGame.h"
#include "Game/Cinematics/CinematicSkipRequest.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "Game/Cinematics/CinematicsManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/PlayerInput.h"

#include <cstring>

namespace
{
	// Thirty updates make one second, so the 1 s holds below take exactly 30 of them, 0.6 s takes
	// 18 and 0.2 s takes 6.
	constexpr float SkipTick = 1.f / 30.f;
	const FKey SkipKey(TEXT("Enter"));

	// Drives a skip request with a real key state: Press changes the key in the host's player
	// input and Hold runs the updates that read it. The key keeps its state between calls, so
	// several Holds after one Press form a single unbroken hold.
	class FCinematicSkipTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			// Ties the key to the Skip action; without the mapping a press of Enter would mean
			// nothing to that action.
			Host->PlayerInput->ActionMappings.Add(FInputActionKeyMapping(TEXT("Skip"), SkipKey));
		}

		void Press(bool bDown) { Host->PlayerInput->InputKey(SkipKey, bDown ? IE_Pressed : IE_Released, bDown ? 1.f : 0.f, false); }
		// Ticks for Seconds at the skip controller's rate; true when the skip fired in them.
		bool Hold(FCinematicSkipRequest& Request, float Seconds, bool bSkippable = true)
		{
			bool bFired = false;
			for (int32 Index = 0; Index < FMath::RoundToInt(Seconds / SkipTick); ++Index)
			{
				// The |= always evaluates Update, so the remaining ticks still run after the skip
				// has fired and the request's time moves on by the whole of Seconds.
				bFired |= Request.Update(SkipTick, true, bSkippable);
			}
			return bFired;
		}
	};
}

TEST_F(FCinematicSkipTest, AKeyHeldFromTheStartCountsOnlyAfterItWasReleased)
{
	FCinematicSkipRequest Request(Host, 1.f, 0.25f);
	Press(true);
	// Two seconds is twice the needed hold, so a progress of zero means the key was ignored, not
	// held too briefly.
	EXPECT_FALSE(Hold(Request, 2.f));
	EXPECT_FLOAT_EQ(Request.GetSkipPercentage(), 0.f);
	EXPECT_EQ(Request.PromptState, 0) << "a key down from the start shows no prompt";
	Press(false);
	// One update has to run while the key is up, between the release and the next press, for the
	// request to see the release.
	Hold(Request, SkipTick);
	Press(true);
	EXPECT_TRUE(Hold(Request, 1.f));
}

// 0.6 s held, 0.2 s let go (drains 0.3), then 0.7 s more fire it: 0.6 - 0.3 + 0.7 = 1.
TEST_F(FCinematicSkipTest, LettingGoDrainsHalfAgainAsFastAsHoldingFills)
{
	FCinematicSkipRequest Request(Host, 1.f, 0.25f);
	// An update with the key up comes first, since a key that is down from the start does not
	// count.
	Hold(Request, SkipTick);
	Press(true);
	EXPECT_FALSE(Hold(Request, 0.6f));
	EXPECT_NEAR(Request.GetSkipPercentage(), 0.6f, 1e-4f);
	Press(false);
	EXPECT_FALSE(Hold(Request, 0.2f));
	EXPECT_NEAR(Request.HoldProgress, 0.3f, 1e-4f);
	Press(true);
	// The last 0.7 s is split to pin the moment of firing: 18 updates bring 0.3 up to 0.9, which
	// is not enough, and 3 more reach 1.
	EXPECT_FALSE(Hold(Request, 0.6f));
	EXPECT_TRUE(Hold(Request, 0.1f));
}

TEST_F(FCinematicSkipTest, AfterTheSkipFiredItReadsFullUntilThePromptFadedOut)
{
	FCinematicSkipRequest Request(Host, 1.f, 0.25f);
	Hold(Request, SkipTick);
	Press(true);
	// Runs 31 updates: the hold is full at the 30th, and one more passes before the full reading
	// is checked.
	ASSERT_TRUE(Hold(Request, 1.f + SkipTick));
	EXPECT_FLOAT_EQ(Request.GetSkipPercentage(), 1.f);
	EXPECT_TRUE(Request.bSkipTriggered);
	// The key is still down, so these 30 updates would fill a second hold if the request were
	// armed again.
	EXPECT_FALSE(Hold(Request, 1.f)) << "fires once";
	Press(false);
	Hold(Request, 1.f);
	EXPECT_EQ(Request.PromptState, 0);
	EXPECT_FALSE(Request.bSkipTriggered) << "re-armed by the prompt's fade-out";
	EXPECT_FLOAT_EQ(Request.GetSkipOpacity(), 0.f);
	EXPECT_FALSE(Request.Update(SkipTick, false, true));
	EXPECT_FLOAT_EQ(Request.HoldProgress, 0.f) << "no cinematic: everything resets";
}

namespace
{
	// Adds nothing to the player world; it groups the library's tests under their own name,
	// without the Skip key mapping.
	class FCinematicLibraryTest : public FPlayerWorldTest
	{
	};
}

// A marker 400 above the floor finds it (a character stands its half-height above); one 600
// above is out of the trace's reach.
TEST_F(FCinematicLibraryTest, TheSafeMarkerTransformFindsTheFloorWithinReach)
{
	// The centre at z -50 and the size of 50 put the block's top at z 0, so a marker that finds it
	// yields exactly the half-height as Z.
	APlayerTestBlock::Spawn(World, FVector(5000.f, 0.f, -50.f), FVector(500.f, 500.f, 50.f));
	APlayerTestCharacter* Player = HostCharacter();
	const float HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	struct FCase
	{
		float Height;
		bool bFound;
		float Z;
	};
	// When no floor is found the marker's own height comes back, 600 here, so the output location
	// is written on failure too. The facing passes through unchanged in both cases.
	for (const FCase& Case : {FCase{400.f, true, HalfHeight}, FCase{600.f, false, 600.f}})
	{
		SCOPED_TRACE(Case.Height);
		FVector Location;
		FRotator Rotation;
		const FRotator Facing(0.f, 90.f, 0.f);
		EXPECT_EQ(UCinematicsBlueprintLibrary::GetMarkerSafeTransform(Player, nullptr, FVector(5000.f, 0.f, Case.Height), Facing, Location, Rotation), Case.bFound);
		EXPECT_NEAR(Location.Z, Case.Z, 0.01f);
		EXPECT_EQ(Rotation, Facing);
	}
	EXPECT_TRUE(UCinematicsBlueprintLibrary::WarpActorToMarkerTransform(Player, FVector(5000.f, 100.f, 400.f), FRotator::ZeroRotator));
	EXPECT_NEAR(Player->GetActorLocation().Z, HalfHeight, 0.5f);
}

// Each class draws from its own stream seeded with the player's replicated seed, stepped as the
// engine's streams are; Max below Min gives Min without a step.
TEST_F(FCinematicLibraryTest, TheRandomIntegerFollowsTheClassStreamOfThePlayersSeed)
{
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Host);
	Controller->SetRandomSeed(12345);
	uint32 Seed = 12345;
	// Repeats the stream's arithmetic on the local Seed, which advances once per call. Each call
	// must therefore pair with one library draw that steps, or all later expectations shift.
	const auto Expected = [&Seed](int32 Min, int32 Max) {
		Seed = Seed * 196314165u + 907633515u;
		// The top 23 bits of the seed become the mantissa under the exponent of 1.0, giving a
		// float from 1 up to but not including 2.
		const uint32 Bits = 0x3F800000u | (Seed >> 9);
		float Fraction;
		std::memcpy(&Fraction, &Bits, sizeof(Fraction));
		// Max is included: for 3 to 17 there are 15 values, so a fraction of 0.5 gives 3 + 7 = 10,
		// and the largest fraction gives 17.
		return Min + static_cast<int32>((Fraction - 1.f) * static_cast<float>(Max - Min + 1));
	};
	const UObject* Caller = HostCharacter();
	for (int32 Draw = 0; Draw < 5; ++Draw)
	{
		EXPECT_EQ(UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(Caller, 3, 17), Expected(3, 17));
	}
	EXPECT_EQ(UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(Caller, 7, 7), Expected(7, 7)) << "one step, the one value";
	EXPECT_EQ(UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(Caller, 9, 2), 9) << "no step";
	// Also checks the two draws before it: the local Seed moved for 7 to 7 but not for 9 to 2, so
	// this value matches only if the library's stream did the same.
	EXPECT_EQ(UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(Caller, 0, 100), Expected(0, 100));
	Controller->SetRandomSeed(12346);
	Seed = 12346;
	EXPECT_EQ(UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(Caller, 0, 100), Expected(0, 100)) << "a new seed starts over";

	// Without a local player the C runtime generator, 15 bits.
	FMath::RandInit(7);
	const int32 Raw = FMath::Rand();
	// Seeding again with 7 makes the library draw the same raw number as the one just read. The
	// Min matters when Raw is 32767: the product is then 10, and it is held at 9 to stay within
	// 19.
	FMath::RandInit(7);
	EXPECT_EQ(UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(GetTransientPackage(), 10, 19), 10 + FMath::Min(9, static_cast<int32>(Raw / 32767.f * 10.f)));
}

TEST_F(FCinematicLibraryTest, AOnceFlagSucceedsOnlyTheFirstTime)
{
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(World);
	ASSERT_NE(Save, nullptr);
	// Starts as the opposite of what the first call must report, so the Success has to come from
	// the call.
	EZRNFunctionResult Result = EZRNFunctionResult::Failure;
	UCinematicsBlueprintLibrary::OnceCinematicFlag(World, TEXT("IntroSeen"), Result);
	EXPECT_EQ(Result, EZRNFunctionResult::Success);
	EXPECT_TRUE(Save->GetFlag(TEXT("IntroSeen")));
	UCinematicsBlueprintLibrary::OnceCinematicFlag(World, TEXT("IntroSeen"), Result);
	EXPECT_EQ(Result, EZRNFunctionResult::Failure);
	UCinematicsBlueprintLibrary::OnceCinematicFlag(World, NAME_None, Result);
	EXPECT_EQ(Result, EZRNFunctionResult::Success) << "no flag: 0";
}

// The prompt widget runs its player's request every 1/30 s: a 2 s prompt shows just under half on
// the update before the 1 s hold triggers, all of it from the trigger on, and OnSkip fires once.
TEST_F(FCinematicSkipTest, TheSkipPromptWidgetShowsItsPercentAndSkipsOnce)
{
	UTestSkipControllerWidget* Prompt = CreateWidget<UTestSkipControllerWidget>(Host, UTestSkipControllerWidget::StaticClass());
	ASSERT_NE(Prompt, nullptr);
	Prompt->SkipDuration = 2.f;
	Prompt->bSkippable = true;
	// The duration and the skippable flag are set before Construct, and the request is available
	// after it.
	Prompt->Construct();
	Prompt->OnSkip.AddDynamic(Prompt, &UTestSkipControllerWidget::HandleSkip);
	ASSERT_NE(Prompt->GetSkipRequest(), nullptr);
	Prompt->DelayTick(SkipTick);
	Press(true);
	for (int32 Tick = 0; Tick < 29; ++Tick)
	{
		Prompt->DelayTick(SkipTick);
	}
	// After 29 updates the hold is 29/30 s, and over the 2 s duration that reads 0.4833. The next
	// update completes 1 s and the reading jumps to 1.
	EXPECT_NEAR(Prompt->GetSkipRequest()->GetSkipPercentage(), 29.f / 30.f / 2.f, 1e-4f);
	EXPECT_EQ(Prompt->Skips, 0);
	Prompt->DelayTick(SkipTick);
	EXPECT_EQ(Prompt->Skips, 1);
	EXPECT_FLOAT_EQ(Prompt->GetSkipRequest()->GetSkipPercentage(), 1.f);

	// An overlay that follows the visible prompt fades in only in co-op, unless always visible.
	UTestCutsceneFadeInWidget* Overlay = CreateWidget<UTestCutsceneFadeInWidget>(Host, UTestCutsceneFadeInWidget::StaticClass());
	Overlay->SetSkipController(Prompt);
	Overlay->MultiplayerOnly = true;
	// The prompt must be visible here; otherwise the overlay could stay hidden merely for want of
	// a prompt to follow.
	ASSERT_GT(Prompt->GetSkipRequest()->GetSkipOpacity(), 0.f);
	Overlay->bSkipInputSeen = true;
	Overlay->DelayTick(0.1f);
	EXPECT_EQ(Overlay->FadeState, 0) << "a single-player game";
	EXPECT_FLOAT_EQ(Overlay->GetOpacity(), 0.f);
	Overlay->AlwaysVisible = true;
	// Of these two updates of 0.1 s, one counts towards the fade: 0.1 / 0.2 = 0.5.
	Overlay->DelayTick(0.1f);
	Overlay->DelayTick(0.1f);
	EXPECT_EQ(Overlay->FadeState, 1);
	EXPECT_NEAR(Overlay->GetOpacity(), 0.5f, 1e-4f) << "0.1 s into its 0.2 s fade";

	for (int32 Tick = 0; Tick < 60; ++Tick)
	{
		Prompt->DelayTick(SkipTick);
	}
	EXPECT_EQ(Prompt->Skips, 1) << "held on, it waits for the prompt to fade out";

	UTestSkipControllerWidget* Locked = CreateWidget<UTestSkipControllerWidget>(Host, UTestSkipControllerWidget::StaticClass());
	Locked->Construct();
	// The key is still down from the first prompt. Without this release and the update after it,
	// the new request would ignore the key anyway, and the zeros below would say nothing about the
	// skippable flag.
	Press(false);
	Locked->DelayTick(SkipTick);
	Press(true);
	for (int32 Tick = 0; Tick < 60; ++Tick)
	{
		Locked->DelayTick(SkipTick);
	}
	EXPECT_EQ(Locked->Skips, 0) << "not skippable";
	EXPECT_FLOAT_EQ(Locked->GetSkipRequest()->GetSkipPercentage(), 0.f);
	EXPECT_FLOAT_EQ(Locked->GetSkipRequest()->GetSkipOpacity(), 0.f) << "and no prompt";

}
