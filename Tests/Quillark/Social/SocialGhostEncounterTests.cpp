// What happens at a ghost's body on the host: its prompts, the avenge fight with its room spawner,
// looting and the trap roll, the clarity each brings and the traps' own draws.
#include "CoreMinimal.h"
#include "CorvainGameplayStatics.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostLabelExtendedData.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Game/Social/SocialGhostTrap_Bile.h"
#include "Game/Social/SocialGhostTrap_Infestation.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	class FSocialGhostEncounterTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			// Ties the social object to the fixture's manager, so that replies sent by the ghost
			// show up in Ghosts->PendingReplies.
			Social->UseGhostManager(Ghosts);
			SpawnBlock(FVector::ZeroVector, FVector(4000.f, 4000.f, 50.f));
			FGhostTestDeath Death;
			Death.WalkSeconds = 1.0;
			FSocialGhostReplay Replay = Death.Make();
			// Negative with a fraction, to tell cutting from rounding down: -5.75 gives a corpse
			// id of -5, where rounding down would give -6.
			Replay.TimeOfDeath = -5.75;
			FActorSpawnParameters Params;
			// Construction waits until FinishSpawning, so the ghost begins play with its ids and
			// replay already set.
			Params.bDeferConstruction = true;
			Ghost = World->SpawnActor<ASocialGhost>(ASocialGhost::StaticClass(), FTransform::Identity, Params);
			Ghost->RoomIndex = 2;
			Ghost->CorpseId = TEXT("corpse-1");
			Ghost->AccountId = TEXT("owner-account");
			Ghost->SetReplay(Replay.GetSerializedData(), FTransform::Identity, false);
			Ghost->FinishSpawning(FTransform::Identity);
			// The title pads this number to five digits: "#00042".
			Ghost->GhostNumber = 42;
		}

		virtual void TearDown() override
		{
			// The switches are shared by the whole process; left changed, they would decide the
			// trap rolls of later tests.
			for (auto* Tweakable : {&SocialGhostTweakables::NeverSpawnTrap, &SocialGhostTweakables::AlwaysSpawnTrap})
			{
				Tweakable->GetMutable() = Tweakable->GetDefault();
			}
			FGhostWorldTest::TearDown();
		}

		ACorvainPlayerState* PlayerState() const { return Player->GetController()->GetPlayerState<ACorvainPlayerState>(); }

		// Asking for the arguments also brings LabelExtendedData and the description flag up to
		// date, so a test reads those only after this call, and the mode must change before it.
		FInteractionArgs PromptIn(ESocialGhostMode Mode)
		{
			Ghost->ChangeMode(Mode);
			return Ghost->Interactable->GetInteractArgs_Implementation(Player->GetController());
		}

		ASocialGhost* Ghost = nullptr;
	};
}

TEST_F(FSocialGhostEncounterTest, PromptsFollowTheModeAndLootingFromTheChoiceNeedsClarity)
{
	ASSERT_NE(PlayerState(), nullptr);
	struct FCase
	{
		ESocialGhostMode Mode;
		float Clarity;
		FString Prompt;
		FString Secondary;
		// Blocked still shows the second prompt but refuses it; None goes with an empty one.
		EInteractionMode ModeSecondary;
		bool bShowClarity;
		bool bShowTrap;
		bool bDescribed;
	};
	// The two choice rows differ only in clarity: 1 covers the cost of looting, 0 does not, which
	// turns Action into Blocked.
	const FCase Cases[] = {
		{ESocialGhostMode::WaitingForAnalyze, 5.f, TEXT(""), TEXT(""), EInteractionMode::None, false, false, false},
		{ESocialGhostMode::WaitingForAvengeChoice, 1.f, TEXT("Avenge Death"), TEXT("Loot Corpse"), EInteractionMode::Action, true, false, true},
		{ESocialGhostMode::WaitingForAvengeChoice, 0.f, TEXT("Avenge Death"), TEXT("Loot Corpse"), EInteractionMode::Blocked, true, false, true},
		{ESocialGhostMode::WaitingForLoot, 0.f, TEXT("Loot Corpse"), TEXT(""), EInteractionMode::None, false, true, true},
		{ESocialGhostMode::Complete, 0.f, TEXT(""), TEXT(""), EInteractionMode::None, false, false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*(StaticEnum<ESocialGhostMode>()->GetNameStringByValue(static_cast<int64>(Case.Mode)) + FString::Printf(TEXT(" clarity %.0f"), Case.Clarity))));
		// Must be set before PromptIn, which works out the arguments from the clarity held at that
		// moment.
		PlayerState()->Clarity = Case.Clarity;
		const FInteractionArgs Args = PromptIn(Case.Mode);
		// Compared as C strings because FString's own == ignores letter case.
		EXPECT_STREQ(TCHAR_TO_UTF8(*Args.Title.ToString()), "Marova #00042");
		EXPECT_EQ(Args.Prompt.ToString(), Case.Prompt);
		EXPECT_EQ(Args.PromptSecondary.ToString(), Case.Secondary);
		EXPECT_TRUE(Args.bPromptOverride) << "an empty prompt hides it";
		EXPECT_EQ(Args.ModeSecondary, Case.ModeSecondary);
		EXPECT_EQ(Ghost->LabelExtendedData->bShowClarity, Case.bShowClarity);
		EXPECT_EQ(Ghost->LabelExtendedData->bShowTrapProbability, Case.bShowTrap);
		EXPECT_EQ(Ghost->bLabelShowsDescription, Case.bDescribed);
		EXPECT_FLOAT_EQ(Ghost->LabelExtendedData->TrapProbability, 0.5f) << "no curve: even odds";
	}
	// Below the cost the secondary call is ignored as well as shown blocked.
	PlayerState()->Clarity = 0.f;
	// The loop ended in Complete, so the mode is set again; otherwise the ignored call would prove
	// nothing about the cost.
	Ghost->ChangeMode(ESocialGhostMode::WaitingForAvengeChoice);
	Ghost->OnSecondaryInteract(Player->GetController());
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAvengeChoice);
	EXPECT_TRUE(Ghosts->PendingReplies.IsEmpty());
}

TEST_F(FSocialGhostEncounterTest, AGainReachesEveryMachineAndACostOnlyTheActingPlayers)
{
	struct FCase
	{
		const TCHAR* Name;
		float Amount;
		bool bLocalInstigator;
		// The change expected on this machine, which differs from Amount when a cost belongs to
		// somebody else's player.
		float Change;
	};
	const FCase Cases[] = {
		{TEXT("a won fight, another machine's player"), 1.f, false, 1.f},
		{TEXT("a loot, another machine's player"), -1.f, false, 0.f},
		{TEXT("a loot, this machine's player"), -1.f, true, -1.f},
		{TEXT("nothing, another machine's player"), 0.f, false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		// Reset for each case, so changes do not add up: the four cases end at 4, 3, 2 and 3.
		Social->SetClarity(3.f);
		// Calling the implementation directly runs only this machine's part of the multicast. A
		// null instigator plays the looter who is not local.
		Ghost->MulticastAdjustClarity_Implementation(Case.bLocalInstigator ? Player : nullptr, Case.Amount);
		EXPECT_FLOAT_EQ(Social->GetClarity(), 3.f + Case.Change);
	}
}

TEST_F(FSocialGhostEncounterTest, TheTrapRollHonoursTheSwitchesAndTheCurve)
{
	UCurveFloat* Curve = NewObject<UCurveFloat>();
	// The curve gives the chance of loot, not of a trap: none at clarity 0, certain at 3.
	Curve->FloatCurve.AddKey(0.f, 0.f);
	Curve->FloatCurve.AddKey(3.f, 1.f);
	struct FCase
	{
		const TCHAR* Name;
		bool bNever;
		bool bAlways;
		float Clarity;
		int32 ExpectedTraps;
	};
	// Clarity 2.6 rounds to 3: loot is certain; 0.4 rounds to 0: a trap all but certain.
	const FCase Cases[] = {
		{TEXT("never, by default"), true, true, 0.4f, 0},
		{TEXT("always"), false, true, 2.6f, 100},
		{TEXT("the curve says loot"), false, false, 2.6f, 0},
		{TEXT("the curve says trap"), false, false, 0.4f, 100},
	};
	Ghost->ClarityLootDropProbabilityCurve = Curve;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		SocialGhostTweakables::NeverSpawnTrap.GetMutable() = Case.bNever;
		SocialGhostTweakables::AlwaysSpawnTrap.GetMutable() = Case.bAlways;
		Social->SetClarity(Case.Clarity);
		int32 Traps = 0;
		// A hundred rolls expose a missing rounding: on the straight line between the keys 2.6
		// would give about 87% loot, and some 13 traps would appear where none are expected.
		for (int32 Roll = 0; Roll < 100; ++Roll)
		{
			Traps += Ghost->ShouldSpawnTrap() ? 1 : 0;
		}
		// A draw of exactly 0 is no trap even at odds of 0; allow it once.
		EXPECT_NEAR(Traps, Case.ExpectedTraps, 1);
	}
	// The last case left clarity at 0.4, which rounds to 0 and so reads the curve's first key.
	EXPECT_FLOAT_EQ(Ghost->GetLootProbability(false), 0.f);
}

TEST_F(FSocialGhostEncounterTest, AWonAvengeFightPaysOnceSetsTheFlagAndRepliesToTheOwner)
{
	// Set on the instance before the interaction, which spawns the room spawner from this class.
	Ghost->AvengeEnemyRoomSpawner = ASocialGhostRoomSpawner::StaticClass();
	Social->SetClarity(2.f);
	Ghost->ChangeMode(ESocialGhostMode::WaitingForAvengeChoice);
	Ghost->OnInteract(Player->GetController());
	ASSERT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAvengeEnemyKilled);
	// The fight closes the room: starting it switches on automatic lockdown and records who
	// started it.
	EXPECT_TRUE(Ghost->LockdownComponent->bAutoLockdown);
	EXPECT_EQ(Ghost->AvengeInstigator, Player);
	ASocialGhostRoomSpawner* Spawner = nullptr;
	for (TActorIterator<ASocialGhostRoomSpawner> It(World); It; ++It)
	{
		Spawner = *It;
	}
	ASSERT_NE(Spawner, nullptr);
	EXPECT_EQ(Spawner->InitiatingGhost, Ghost);
	EXPECT_EQ(Spawner->GetOwner(), Ghost);
	EXPECT_TRUE(Spawner->ActivationTypeWhitelist.Contains(ERoomActivationEventType::ManualActivation));
	// Each enemy the spawner brings is the fight's: its death finds this ghost by name.
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(500.f, 0.f, 100.f), FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	// Called by hand in place of a real spawn, so the test needs no enemy content for the room.
	Spawner->ActorSpawned(Enemy);
	EXPECT_EQ(Enemy->GetAvengeForGhostName(), Ghost->GetFName());

	// The second call stands for another enemy of the same fight. By then the ghost is Complete,
	// so it must neither pay nor reply: clarity ends at 3, not 4.
	Ghost->OnAvengeEnemyDied(nullptr);
	Ghost->OnAvengeEnemyDied(nullptr);
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::Complete);
	EXPECT_FLOAT_EQ(Social->GetClarity(), 3.f) << "one fight, one reward";
	EXPECT_TRUE(UCorvainGameplayStatics::GetPersistentGameplayFlag(World, TEXT("avenged_ghost")));
	// Must be an ASSERT: the reference below would be invalid on an empty list.
	ASSERT_EQ(Ghosts->PendingReplies.Num(), 1);
	const FSocialPendingReply& Reply = Ghosts->PendingReplies[0];
	EXPECT_EQ(Reply.TargetAccountId, TEXT("owner-account"));
	EXPECT_EQ(Reply.Reply.CorpseID, -5) << "the time of death cut towards zero";
	EXPECT_EQ(Reply.Reply.ReplyType, ECorpseReplyType::Avenge);
	EXPECT_EQ(Reply.Reply.Slot, 255);
}

TEST_F(FSocialGhostEncounterTest, WithoutASpawnerTheEncounterEndsAndLootingCostsTheLooterAndReplies)
{
	// The spawner class is left unset here, so choosing to avenge cannot start a fight.
	Ghost->ChangeMode(ESocialGhostMode::WaitingForAvengeChoice);
	Ghost->OnInteract(Player->GetController());
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::Complete) << "no spawner class resident";

	Ghost->ChangeMode(ESocialGhostMode::WaitingForLoot);
	// Set after the first half, so the fall from 4 to 3 is the cost of looting alone.
	Social->SetClarity(4.f);
	// Traps are switched off by default, so this interaction is sure to end in loot.
	Ghost->OnInteract(Player->GetController());
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::Complete);
	EXPECT_FLOAT_EQ(Social->GetClarity(), 3.f);
	// One reply for both halves: the encounter that ended without a fight sent none.
	ASSERT_EQ(Ghosts->PendingReplies.Num(), 1);
	EXPECT_EQ(Ghosts->PendingReplies[0].Reply.ReplyType, ECorpseReplyType::Loot);
}

TEST_F(FSocialGhostEncounterTest, ASprungTrapGivesEveryoneClarityAndStandsAtTheBody)
{
	// Both switches are needed, as NeverSpawnTrap is on by default and overrules the other.
	SocialGhostTweakables::NeverSpawnTrap.GetMutable() = false;
	SocialGhostTweakables::AlwaysSpawnTrap.GetMutable() = true;
	// A bile trap with no bile: it spawns nothing and removes itself at begin play.
	Ghost->PotentialTraps = {ASocialGhostTrap_Bile::StaticClass()};
	// Lies beyond the single entry in the list; the drawn index must still lead to a trap.
	Ghost->TrapRandomIndex = 4;
	Social->SetClarity(1.f);
	Ghost->ChangeMode(ESocialGhostMode::WaitingForLoot);
	// No controller means no local looter. A cost would then leave this machine's clarity at 1,
	// while a trap's gain reaches everyone and raises it to 2.
	Ghost->OnInteract(nullptr);
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::Complete);
	EXPECT_FLOAT_EQ(Social->GetClarity(), 2.f) << "a trap's gain needs no local looter";
	EXPECT_EQ(Ghosts->PendingReplies.Num(), 1);
}

TEST_F(FSocialGhostEncounterTest, ABileTrapTriesEveryWholeNumberBelowItsCountOnTheGround)
{
	struct FCase
	{
		float Count;
		float X;
		int32 Spills;
	};
	// A fractional count takes in each whole number below it: 2.5 gives 0, 1 and 2, so three
	// spills; 1 gives only 0; 0 gives none.
	const FCase Cases[] = {{2.5f, 3000.f, 3}, {0.f, 3000.f, 0}, {1.f, -3000.f, 1}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*FString::Printf(TEXT("count %.1f at %.0f"), Case.Count, Case.X)));
		auto CountSpills = [this]() {
			int32 Spills = 0;
			for (TActorIterator<AActor> It(World); It; ++It)
			{
				// Compares the exact class, since every actor in the world derives from AActor.
				// Only the plain ones used here as bile count, and those being destroyed do not.
				Spills += It->GetClass() == AActor::StaticClass() && !It->IsActorBeingDestroyed() ? 1 : 0;
			}
			return Spills;
		};
		// Spills from earlier cases may still stand in the world, so only the difference is
		// compared.
		const int32 Before = CountSpills();
		// Away from the player and the ghost, 50 above the floor's height.
		const FTransform At(FVector(Case.X, 3000.f, 50.f));
		// Deferred because the trap does its work at begin play; class, radius and count would
		// come too late after an ordinary spawn.
		ASocialGhostTrap_Bile* Trap = World->SpawnActorDeferred<ASocialGhostTrap_Bile>(ASocialGhostTrap_Bile::StaticClass(), At);
		Trap->BileClass = AActor::StaticClass();
		Trap->SpawnRadius = 100.f;
		Trap->SpawnCount = Case.Count;
		// Begin play runs inside this call, so the spills can be counted on the next line without
		// a tick.
		Trap->FinishSpawning(At);
		EXPECT_EQ(CountSpills() - Before, Case.Spills);
		EXPECT_FALSE(IsValid(Trap)) << "a trap removes itself once done";
	}
}

TEST(SocialGhostTrapDraws, ParasiteIndexStaysInRange)
{
	struct FCase
	{
		float Draw;
		int32 Count;
		int32 Index;
	};
	// Draws include 1, which times 3 would give index 3, one past the end, so it is held at 2.
	// Inside the range the product is cut: 0.99 * 3 = 2.97 gives 2, and 0.34 * 3 = 1.02 gives 1.
	const FCase Cases[] = {{0.f, 1, 0}, {1.f, 1, 0}, {0.99f, 3, 2}, {1.f, 3, 2}, {0.34f, 3, 1}};
	for (const FCase& Case : Cases)
	{
		// A static function of draw and count, so the edges can be checked without a world or real
		// randomness.
		EXPECT_EQ(ASocialGhostTrap_Infestation::PickParasiteIndex(Case.Draw, Case.Count), Case.Index) << Case.Draw << " of " << Case.Count;
	}
}
