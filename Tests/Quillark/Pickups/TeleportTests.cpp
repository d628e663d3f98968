// Teleport pads in one world: the handler's arrival spots, enabling (by proximity, by call, from
// a room snapshot), the prompts, and a lone player's use (menu, chosen pad, fixed destination).
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Components/BoxComponent.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Components/SafeLocationComponent.h"
#include "CorvainGameInstance.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/LevelObjects/TeleporterHandler.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Logging/CapturedLog.h"
#include "PickupWorldTest.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"
#include "UI/TeleportMenu.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "ZRNScreenManager.h"

namespace
{
	// Far enough from the player that neither trigger reaches it; beside it, in front.
	const FVector FarAway(3000.f, 0.f, 0.f);
	// Pads have trigger boxes reaching 150 and 300 units from their centre: 100 is inside both,
	// 3000 outside both.
	const FVector Beside(100.f, 0.f, 0.f);

	// Runs one player in one world, with recorded analytics and sounds, so that tests can count
	// what enabling and using a pad reports.
	class FTeleportTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The recording provider is in place before the world is built, so that events sent
			// during setup reach it as well.
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
			FPickupWorldTest::SetUp();
			Powerup = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Pad_Powerup"));
		}

		virtual void TearDown() override
		{
			// The world goes first, while the recording provider can still take events sent on the
			// way out.
			FPickupWorldTest::TearDown();
			FAnalytics::Get().ResetDefaultConfiguredProvider();
		}

		// A pad at Offset from the player, its triggers 150 and 300 units around it; Configure
		// runs before the pad's components start.
		ATeleport* SpawnPad(const FVector& Offset, TFunction<void(ATeleport&)> Configure = nullptr)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			// Construction is held back so that the boxes, sound, menu class and Configure's
			// changes are in place when the pad starts. A pad spawned beside the player may be
			// enabled by proximity right away and must already have its final settings.
			Params.bDeferConstruction = true;
			const FTransform Where(HostCharacter()->GetActorLocation() + Offset);
			ATeleport* Pad = World->SpawnActor<ATeleport>(ATeleport::StaticClass(), Where, Params);
			// The false leaves overlaps alone until spawning is finished, so a half-configured pad
			// does not react to the player.
			Pad->InteractTrigger->SetBoxExtent(FVector(150.f), false);
			Pad->Trigger->SetBoxExtent(FVector(300.f), false);
			Pad->PowerupSound = Powerup;
			Pad->TeleportMenuClass = UTeleportMenu::StaticClass();
			if (Configure)
			{
				Configure(*Pad);
			}
			Pad->FinishSpawning(Where);
			return Pad;
		}

		const TArray<ATeleport*>& Listed() const { return UProgressManager::Get(World)->GetEnabledTeleports(); }

		// Counts postings since the recorder began, by event name. Tests that want the effect of
		// one step take the count before it and compare the difference.
		int32 PowerupsPosted() const
		{
			int32 Count = 0;
			for (const FAkPostedEvent& Event : UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray())
			{
				Count += Event.EventName == Powerup->GetEventName() ? 1 : 0;
			}
			return Count;
		}

		FInteractionArgs ArgsOf(ATeleport* Pad) const { return IInteractable::Execute_GetInteractArgs(Pad->Interactable, Host); }

		// Null when no screen is open or the topmost one is something other than a teleport menu.
		UTeleportMenu* TopMenu() const { return Cast<UTeleportMenu>(UZRNScreenManager::TryGetInstance(World)->GetTopmostScreen().Get()); }

		// The player walks up to Pad, which was placed before it came.
		void WalkUpTo(ATeleport* Pad)
		{
			// Standing at the pad's location minus Beside puts the pad 100 units ahead along X,
			// within its use trigger. The steps let overlaps and interaction focus catch up before
			// a press.
			HostCharacter()->SetActorLocation(Pad->GetActorLocation() - Beside);
			Step(3);
		}

		// A box that blocks everything, the free-spot probe's channel among it.
		AActor* SpawnBlocker(const FVector& Center, const FVector& Extent)
		{
			AActor* Blocker = World->SpawnActor<AActor>(Center, FRotator::ZeroRotator);
			UBoxComponent* Box = NewObject<UBoxComponent>(Blocker);
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Box->SetBoxExtent(Extent);
			Blocker->SetRootComponent(Box);
			Box->RegisterComponent();
			// A bare actor has no root component when spawned, so the centre passed to SpawnActor
			// is not kept; the box has to be moved there once it is the root.
			Box->SetWorldLocation(Center);
			return Blocker;
		}

		// Steps until the player's teleport has ended; false when it never does.
		// The whole sequence: the departure, the move, the arrival (about 7.5 s).
		bool FinishTeleport()
		{
			// 600 frames at 60 a second are 10 s, which leaves room above the 7.5 s sequence and
			// still stops a teleport that hangs.
			for (int32 Frame = 0; Frame < 600 && HostCharacter()->bTeleporting; ++Frame)
			{
				Step();
			}
			return !HostCharacter()->bTeleporting;
		}

		TSharedPtr<FAnalyticsProviderRecording> Analytics;
		UAkAudioEvent* Powerup = nullptr;
	};
}

// Spots are taken in a fixed order, each held by one character from its departure until its
// arrival. With none free, the plain location is handed out, so a teleport still has somewhere to
// go.
TEST_F(FTeleportTest, ArrivalSpotsAreHandedOutInTurnAroundTheLocationThenTheLocationItself)
{
	ATeleport* Pad = SpawnPad(FarAway);
	// This handler never gets SetTeleportLocation, which is what builds the spots. It also serves
	// below as the other end of the departures and arrivals.
	UTeleporterHandler* Fresh = NewObject<UTeleporterHandler>(Pad);
	Fresh->Location = FVector(5.f, 6.f, 7.f);
	EXPECT_EQ(Fresh->GetTeleportLocation(), Fresh->Location) << "a handler never rebuilt has no spots";

	UTeleporterHandler* Handler = Pad->GetTeleporterHandler();
	const FVector Origin(0.f, 0.f, 100.f);
	Handler->SetTeleportLocation(Origin);
	TArray<ACorvainCharacter*> Arrivals;
	// Four characters for three spots, so that the last one finds none free. They stand 500 units
	// apart and high up, out of each other's way.
	for (int32 Index = 0; Index < 4; ++Index)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Arrivals.Add(World->SpawnActor<APlayerCharacter>(FVector(0.f, 500.f * (Index + 1), 5000.f), FRotator::ZeroRotator, Params));
		ASSERT_NE(Arrivals.Last(), nullptr);
	}
	// The distance of the handed-out location from the origin after 0, 1, 2 and 3 reservations.
	const float Distances[] = {50.f, 70.7107f, 86.6025f, 0.f};
	// Each row reads the next location and then reserves it, so row 2 sees two spots taken and
	// gets the third, 50 times the root of 3 from the origin. Row 3 finds none left and gets the
	// origin, distance 0.
	for (int32 Row = 0; Row < 4; ++Row)
	{
		const FVector Spot = Handler->GetTeleportLocation();
		EXPECT_NEAR(FVector::Dist(Spot, Origin), Distances[Row], 0.01f) << "reservation " << Row;
		EXPECT_FLOAT_EQ(Spot.Z, 100.f) << "reservation " << Row;
		// The origin's handler reserves on the destination as the character leaves.
		Fresh->OnCharacterDeparted(Arrivals[Row], Handler);
	}
	EXPECT_EQ(Handler->GetSpotOccupant(2), Arrivals[2]);
	EXPECT_EQ(Handler->GetSpotOccupant(3), nullptr) << "a fourth arrival holds nothing";

	// The fourth character holds no spot, so its arrival must not release somebody else's.
	Handler->OnCharacterArrived(Arrivals[3], Fresh);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Handler->GetSpotOccupant(Index), Arrivals[Index]) << "freeing for a character without a spot changes none";
	}
	// The first spot is still held, so the search passes it and stops at the second, 50 times the
	// root of 2 away.
	Handler->OnCharacterArrived(Arrivals[1], Fresh);
	EXPECT_NEAR(FVector::Dist(Handler->GetTeleportLocation(), Origin), 70.7107f, 0.01f) << "the freed second spot is the first free one";
	// The destroyed character never arrived to release its spot, yet the first spot counts as free
	// again and comes before the second.
	Arrivals[0]->Destroy();
	EXPECT_NEAR(FVector::Dist(Handler->GetTeleportLocation(), Origin), 50.f, 0.01f) << "a destroyed occupant holds no spot";

	const FVector Before = HostCharacter()->GetActorLocation();
	Fresh->DoTeleport(HostCharacter());
	// The steps give a teleport time to begin, so that the checks would catch one that starts
	// late.
	Step(40);
	EXPECT_FALSE(HostCharacter()->bTeleporting) << "neither a target nor an override: no teleport";
	EXPECT_LT(FVector::Dist2D(HostCharacter()->GetActorLocation(), Before), 1.f);
}

TEST_F(FTeleportTest, APadIsEnabledByThePlayerNearItOrByACallAndListedOnlyWhileEnabledAndShown)
{
	const struct
	{
		const TCHAR* Name;
		FVector Offset;
		bool bByProximity;
		bool bShowsOnMap;
		bool bEnabledByWalkingUp;
		bool bListed;
	} Rows[] = {
		{TEXT("beside the player"), Beside, true, true, true, true},
		{TEXT("beside the player, hidden from the map"), Beside, true, false, true, false},
		{TEXT("beside the player, not by proximity"), Beside, false, true, false, false},
		{TEXT("far away"), FarAway, true, true, false, false},
	};
	// Pads come one at a time, and each is gone before the next row, so Listed() and the prompts
	// are not affected by an earlier one.
	for (const auto& Row : Rows)
	{
		ATeleport* Pad = SpawnPad(Row.Offset, [&](ATeleport& P) {
			P.bEnableByProximity = Row.bByProximity;
			P.bShowsOnMap = Row.bShowsOnMap;
		});
		Step(2);
		// Being enabled and being listed are separate: the pad hidden from the map is enabled by
		// the player but stays off the list.
		EXPECT_EQ(Pad->bIsEnabled, Row.bEnabledByWalkingUp) << Row.Name;
		EXPECT_EQ(Listed().Contains(Pad), Row.bListed) << Row.Name;
		// The icon depends on the player having come near, not on enabling: the third row stays
		// disabled and still shows as a teleport, while the far pad remains an unknown point of
		// interest.
		EXPECT_EQ(Pad->MinimapObject->ObjectType, Row.Offset == Beside ? EMinimapObjectType::Teleport : EMinimapObjectType::UnknownPointOfInterest)
			<< Row.Name << ": a pad the player came near shows as a teleport";
		Pad->Destroy();
		Step();
	}
	// The first two rows enabled their pads and the last two did not. This is read before the call
	// to EnableTeleport() below, which is no walking up.
	EXPECT_EQ(Analytics->FindEvents(TEXT("enable_teleport")).Num(), 2) << "one for each pad the player enabled";

	ATeleport* Called = SpawnPad(FarAway, [](ATeleport& P) { P.bEnableByProximity = false; });
	// The rows above have posted the sound too, so only the difference from here on tells about
	// this pad.
	const int32 PowerupsBefore = PowerupsPosted();
	Called->EnableTeleport();
	Called->EnableTeleport();
	EXPECT_TRUE(Called->bIsEnabled);
	EXPECT_EQ(Listed(), TArray<ATeleport*>{Called}) << "listed once";
	EXPECT_EQ(PowerupsPosted(), PowerupsBefore + 1) << "a second enabling does nothing";
	EXPECT_EQ(Called->MinimapObject->ObjectType, EMinimapObjectType::Teleport);
	Called->DisableTeleport();
	EXPECT_FALSE(Called->bIsEnabled);
	EXPECT_TRUE(Listed().IsEmpty());
	EXPECT_EQ(Called->RegisteredGridObject, nullptr) << "the streaming-focus switch is off by default";
}

TEST_F(FTeleportTest, APadRestoredEnabledFromItsRoomSnapshotIsEnabledAndListedAgain)
{
	ATeleport* Original = SpawnPad(FarAway);
	// Enabling while hidden keeps the original off the list; switching the flag back afterwards
	// makes the record hold a pad that is both enabled and shown.
	Original->bShowsOnMap = false;
	Original->EnableTeleport();
	Original->bShowsOnMap = true;
	FDespawnedActorInfo Record;
	Original->DespawnComp->SaveState(Record);
	Original->Destroy();
	Step();

	// The new pad starts with the opposite map setting and is too far off for proximity, so being
	// shown and enabled can only come from the record.
	ATeleport* Restored = SpawnPad(FarAway, [](ATeleport& P) { P.bShowsOnMap = false; });
	const int32 PowerupsBefore = PowerupsPosted();
	ASSERT_TRUE(Restored->DespawnComp->RestoreState(Record));
	EXPECT_TRUE(Restored->bIsEnabled);
	EXPECT_TRUE(Restored->bShowsOnMap);
	// Being listed takes more than the restored flags: enabling has to run after the map setting
	// is back, or the pad would be enabled but left off the list.
	EXPECT_EQ(Listed(), TArray<ATeleport*>{Restored}) << "enabling ran again: the pad is listed";
	EXPECT_EQ(Restored->MinimapObject->ObjectType, EMinimapObjectType::Teleport);
	EXPECT_EQ(PowerupsPosted(), PowerupsBefore + 1);
	EXPECT_FALSE(Restored->DespawnComp->bCanBeDespawned) << "a pad stays when its room is left";
}

TEST_F(FTeleportTest, APadWithNowhereToGoIsBlockedAndADestinationOnlyPadOffersNothing)
{
	// The pad beside the player is enabled by proximity, but it is the only one and cannot be its
	// own destination.
	ATeleport* Only = SpawnPad(Beside);
	Step(2);
	ASSERT_TRUE(Only->bIsEnabled);
	const FInteractionArgs Blocked = ArgsOf(Only);
	EXPECT_EQ(Blocked.Mode, EInteractionMode::Blocked);
	ASSERT_EQ(Blocked.BlockedInfos.Num(), 1);
	EXPECT_EQ(Blocked.BlockedInfos[0].ToString(), TEXT("Find more teleports to use them"));
	// The use itself refuses, so a caller that skips the prompt gets no menu either.
	EXPECT_FALSE(IInteractable::Execute_Interact(Only->Interactable, Host)) << "the use is refused";
	EXPECT_EQ(TopMenu(), nullptr);

	// Too far away for proximity, so it is enabled by call.
	ATeleport* Other = SpawnPad(FarAway);
	Other->EnableTeleport();
	EXPECT_EQ(ArgsOf(Only).Mode, EInteractionMode::Action) << "a second enabled pad lifts the block";
	EXPECT_EQ(ArgsOf(Only).Prompt.ToString(), TEXT("Use teleport"));

	ATeleport* Arrival = SpawnPad(FVector(0.f, 400.f, 0.f), [](ATeleport& P) { P.bDestinationOnly = true; });
	Step(2);
	// Two other enabled pads exist by now, so the missing prompt comes from the destination-only
	// setting and not from a lack of places to go.
	EXPECT_EQ(ArgsOf(Arrival).Mode, EInteractionMode::None);
	EXPECT_FALSE(IInteractable::Execute_WantsFocus(Arrival->Interactable, Cast<ACorvainPlayerController>(Host)));
	EXPECT_FALSE(Arrival->HUDLabel->IsLabelEnabled());
}

TEST_F(FTeleportTest, AlonePlayerChoosesInTheMenuLandsOnTheChosenPadsSpotAndClosingTheMenuLeavesThePad)
{
	// The pads stand 3000 units either side of the player, out of reach of its start, so walking
	// up is what enables Here.
	ATeleport* Here = SpawnPad(-FarAway);
	ATeleport* There = SpawnPad(FarAway);
	There->EnableTeleport();
	Step();
	WalkUpTo(Here);
	ASSERT_EQ(HostManager()->GetFocusedInteractable(), Here->Interactable);

	Press();
	UTeleportMenu* Menu = TopMenu();
	ASSERT_NE(Menu, nullptr) << "no fixed destination: the menu opens";
	EXPECT_EQ(Menu->GetActivatedTeleport(), Here);
	EXPECT_EQ(Menu->GetOwningPlayer(), Host);
	EXPECT_EQ(Here->InteractingPlayers, TArray<APlayerCharacter*>{HostCharacter()});

	// Closed without a choice.
	UZRNScreenManager::TryGetInstance(World)->PopScreen(Menu);
	// The step lets the closing finish and take the player off the pad's list.
	Step();
	EXPECT_TRUE(Here->InteractingPlayers.IsEmpty());

	Press();
	UTeleportMenu* Again = TopMenu();
	ASSERT_NE(Again, nullptr);
	// The index is looked up in the menu's own list, because its order need not be the order in
	// which the pads were spawned.
	Again->SetFocusTeleportIndex(Again->GetTeleports().Find(There));
	Again->SelectTeleport();
	EXPECT_TRUE(HostCharacter()->bTeleporting);
	EXPECT_EQ(There->GetTeleporterHandler()->GetSpotOccupant(0), HostCharacter()) << "the spot is held on the way";
	ASSERT_TRUE(FinishTeleport());
	// The pad's location is the centre and the first spot lies 50 units from it, so a distance of
	// 0 would mean the player landed on the centre and ignored its spot.
	EXPECT_NEAR(FVector::Dist2D(HostCharacter()->GetActorLocation(), There->GetTeleportLocation()), 50.f, 1.f) << "on the destination's first spot";
	EXPECT_EQ(There->GetTeleporterHandler()->GetSpotOccupant(0), nullptr) << "freed on arrival";
	Step(2);
	EXPECT_TRUE(Here->InteractingPlayers.IsEmpty()) << "walking off the pad leaves it";
	// Both presses count as a use, although the first menu was closed without a choice.
	EXPECT_EQ(Analytics->FindEvents(TEXT("use_teleport")).Num(), 2);
}

TEST_F(FTeleportTest, APadWithAFixedDestinationSendsThePlayerThereWithoutAMenu)
{
	ATeleport* There = SpawnPad(FarAway);
	ATeleport* Here = SpawnPad(-FarAway, [There](ATeleport& P) { P.SetFixedDestination(There); });
	Step();
	WalkUpTo(Here);
	// There was neither enabled by a call nor approached, so the fixed destination alone is what
	// lifts the block.
	EXPECT_EQ(ArgsOf(Here).Mode, EInteractionMode::Action) << "a fixed destination is somewhere to go";

	Press();
	EXPECT_EQ(TopMenu(), nullptr);
	ASSERT_TRUE(FinishTeleport());
	EXPECT_NEAR(FVector::Dist2D(HostCharacter()->GetActorLocation(), There->GetTeleportLocation()), 50.f, 1.f);
}

TEST_F(FTeleportTest, APadDestroyedOnTheWayEndsTheTeleport)
{
	ATeleport* Here = SpawnPad(Beside);
	ATeleport* There = SpawnPad(FarAway);
	There->EnableTeleport();
	Step(3);
	Here->TeleportPlayer(There, HostCharacter());
	ASSERT_TRUE(HostCharacter()->bTeleporting);
	// Both ends go while the player is departing, so the sequence has to finish on the character
	// without either handler.
	There->Destroy();
	Here->Destroy();
	EXPECT_TRUE(FinishTeleport()) << "the teleporting flag is cleared";
}

// A pad's teleport as every machine plays it: the departure hides the player after its delay,
// the host moves it once the departure is over, and the arrival shows it again and ends; the
// arrival is its safe location, and the use counts.
TEST_F(FTeleportTest, ATeleportDepartsHiddenMovesOnceTheDepartureIsOverAndArrivesShown)
{
	ATeleport* There = SpawnPad(FarAway);
	ATeleport* Here = SpawnPad(-FarAway, [There](ATeleport& P) { P.SetFixedDestination(There); });
	Step();
	WalkUpTo(Here);
	const FVector Start = HostCharacter()->GetActorLocation();
	Press();
	ASSERT_TRUE(HostCharacter()->bTeleporting);
	EXPECT_TRUE(HostCharacter()->GetCurrentPlayerStatus().bTeleportDeparting);
	// Seconds are turned into frames at 60 a second; the two extra frames cover the fraction that
	// the cast to int32 cuts off.
	Step(int32(PlayerWideTweakables::TeleportDepartDelayUntilHideMesh.Get() * 60.f) + 2);
	EXPECT_FALSE(HostCharacter()->IsVisible()) << "hidden once the delay is over";
	EXPECT_LT(FVector::Dist2D(HostCharacter()->GetActorLocation(), Start), 1.f) << "still at the pad while departing";
	// The first part of the departure has been stepped already, so the remainder is stepped here,
	// with three frames to spare for the move.
	Step(int32((PlayerWideTweakables::TeleportDepartTime.Get() - PlayerWideTweakables::TeleportDepartDelayUntilHideMesh.Get()) * 60.f) + 3);
	// A tolerance of 60 round 50 accepts up to 110 units, enough for a player on a spot round the
	// pad but far from the 6000 between the pads.
	EXPECT_NEAR(FVector::Dist2D(HostCharacter()->GetActorLocation(), There->GetActorLocation()), 50.f, 60.f) << "moved once the departure is over";
	EXPECT_TRUE(HostCharacter()->GetCurrentPlayerStatus().bTeleportArriving);
	// The player is moved while the sequence still runs; being shown again and losing the effect
	// belong to its end.
	ASSERT_TRUE(FinishTeleport());
	EXPECT_TRUE(HostCharacter()->IsVisible());
	EXPECT_EQ(HostCharacter()->TeleportPfx, nullptr);
	EXPECT_LT(FVector::Dist2D(HostCharacter()->SafeLocationComponent->GetSafeLocation(), HostCharacter()->GetActorLocation()), 1.f) << "the arrival is safe";
	EXPECT_EQ(Cast<ACorvainPlayerState>(Host->PlayerState)->Stats.TeleportsUsed, 1);
}

// The host moves the player to the destination's spot unless something on channel 25 stands
// there; then to the first free candidate of the rings round it, or to the spot after all.
TEST_F(FTeleportTest, ABlockedSpotSendsThePlayerToTheFirstFreeCandidateOrKeepsItWhenAllAreBlocked)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector BlockerExtent;
		// How far from the reserved spot the player is expected to land; zero means on the spot
		// itself.
		FVector Shift;
	};
	// A box reaching 20 units blocks just the spot, and the first candidate, 100 units along X, is
	// free. One reaching 300 covers the candidates as well, so the player goes to the blocked spot
	// rather than nowhere.
	const FCase Cases[] = {
		{TEXT("nothing on the spot"), FVector::ZeroVector, FVector::ZeroVector},
		{TEXT("the spot blocked"), FVector(20.f), FVector(100.f, 0.f, 0.f)},
		{TEXT("all 32 candidates blocked"), FVector(300.f, 300.f, 20.f), FVector::ZeroVector},
	};
	// In the air, so that only the blocker stands on the spot; the arrival finds the floor.
	const FVector Raised = FarAway + FVector(0.f, 0.f, 1500.f);
	for (const FCase& Case : Cases)
	{
		ATeleport* There = SpawnPad(Raised);
		ATeleport* Here = SpawnPad(-FarAway, [There](ATeleport& P) { P.SetFixedDestination(There); });
		Step();
		WalkUpTo(Here);
		// The spot the departure reserves for the player.
		const FVector Spot = There->GetTeleporterHandler()->GetTeleportLocation();
		// The spot is read before this press, because departing reserves it and the handler would
		// then name the next one.
		Press();
		ASSERT_TRUE(HostCharacter()->bTeleporting) << Case.Name;
		// The blocker arrives after the departure began: the spot is probed when the player is
		// moved, not when it is reserved.
		AActor* Blocker = Case.BlockerExtent.IsZero() ? nullptr : SpawnBlocker(Spot, Case.BlockerExtent);
		Step(int32(PlayerWideTweakables::TeleportDepartTime.Get() * 60.f) + 3);
		EXPECT_LT(FVector::Dist2D(HostCharacter()->GetActorLocation(), Spot + Case.Shift), 2.f) << Case.Name;
		ASSERT_TRUE(FinishTeleport()) << Case.Name;
		// The casts give the list one element type; the blocker is null in the first case.
		for (AActor* Actor : {static_cast<AActor*>(There), static_cast<AActor*>(Here), Blocker})
		{
			if (Actor != nullptr)
			{
				Actor->Destroy();
			}
		}
		// SpawnPad() places pads relative to the player, so the player returns to one place before
		// the next case.
		HostCharacter()->SetActorLocation(FVector::ZeroVector + FVector(0.f, 0.f, 100.f));
		Step(3);
	}
}

// A test teleport moves nothing and leaves the safe location; a real one stores it.
TEST_F(FTeleportTest, OnlyARealTeleportStoresTheSafeLocation)
{
	const FVector Before = HostCharacter()->SafeLocationComponent->GetSafeLocation();
	const FVector Target = HostCharacter()->GetActorLocation() + FVector(400.f, 0.f, 0.f);
	// The third argument asks for a test: the call reports whether the move would work and leaves
	// the character where it is.
	EXPECT_TRUE(HostCharacter()->TeleportTo(Target, FRotator::ZeroRotator, true, false));
	EXPECT_EQ(HostCharacter()->SafeLocationComponent->GetSafeLocation(), Before);
	// The same target without the test flag; at 400 units it is far enough away for the stored
	// location to tell the two calls apart.
	EXPECT_TRUE(HostCharacter()->TeleportTo(Target, FRotator::ZeroRotator, false, false));
	EXPECT_LT(FVector::Dist(HostCharacter()->SafeLocationComponent->GetSafeLocation(), Target), 1.f);
}

// A free location is reached only through the player's own teleporter, and such a teleport
// counts no use of a pad.
TEST_F(FTeleportTest, AFreeLocationNeedsTheTetherTeleporterAndCountsNoUse)
{
	ATeleport* Here = SpawnPad(Beside);
	Step(2);
	const FVector Free = HostCharacter()->GetActorLocation() + FVector(0.f, 800.f, 0.f);
	// A null destination handler means that the location in the third argument is the target.
	HostCharacter()->ServerBeginTeleport(Here->GetTeleporterHandler(), nullptr, Free);
	EXPECT_FALSE(HostCharacter()->bTeleporting) << "no tether teleporter: no teleport";

	// The tether teleporter stands at the free location and lends its handler as the destination,
	// so the arrival uses spots here too.
	HostCharacter()->TetherTeleporter = World->SpawnActor<ATeleport>(Free, FRotator::ZeroRotator);
	HostCharacter()->ServerBeginTeleport(Here->GetTeleporterHandler(), nullptr, Free);
	ASSERT_TRUE(HostCharacter()->bTeleporting);
	EXPECT_EQ(HostCharacter()->CurrentTeleportDestination, HostCharacter()->TetherTeleporter->GetTeleporterHandler());
	ASSERT_TRUE(FinishTeleport());
	// The player lands on one of the handler's spots, which lie less than 100 units from the
	// location.
	EXPECT_LT(FVector::Dist2D(HostCharacter()->GetActorLocation(), Free), 100.f) << "on a spot round the free location";
	EXPECT_EQ(Cast<ACorvainPlayerState>(Host->PlayerState)->Stats.TeleportsUsed, 0);
}

// While a streamer holds the destination's focus, the departure waits for its rooms however long
// it takes, says once after 10 s that it waits, and an interruption still ends it.
TEST_F(FTeleportTest, TheDepartureWaitsForTheDestinationsRoomsAndAnInterruptionEndsIt)
{
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Biomes, nullptr);
	// The level generator gives the destination's focus a streamer to be added to; the assertion
	// after the press makes sure that it was.
	Biomes->m_biomeLevelGen = World->SpawnActor<ALevelGenBaseActor>();
	ATeleport* There = SpawnPad(FarAway);
	ATeleport* Here = SpawnPad(-FarAway, [There](ATeleport& P) { P.SetFixedDestination(There); });
	Step();
	WalkUpTo(Here);
	// Capturing starts before the press, so that the line about waiting cannot be missed.
	FCapturedLog Log(TEXT("LogTemp"));
	Press();
	ASSERT_TRUE(HostCharacter()->TeleportStreamFocus->IsAddedToStreamer());
	// Runs 12 s past the normal departure, beyond the 10 s after which the wait is logged. A count
	// of one then shows that the line is not repeated in later frames.
	Step(int32((PlayerWideTweakables::TeleportDepartTime.Get() + 12.f) * 60.f));
	EXPECT_TRUE(HostCharacter()->bTeleporting);
	EXPECT_TRUE(HostCharacter()->GetCurrentPlayerStatus().bTeleportDeparting) << "no room shown: still departing";
	EXPECT_EQ(Log.CountLinesWith("still waits for the destination's rooms"), 1);
	HostCharacter()->InterruptTeleport();
	EXPECT_FALSE(HostCharacter()->bTeleporting);
	EXPECT_TRUE(HostCharacter()->IsVisible());
}

// A cinematic that starts while the player departs from a pad ends the teleport at once: the
// player stays where it was, shown, and out of the teleport's cinematic mode.
TEST_F(FTeleportTest, ACinematicStartingDuringAPadTeleportEndsItAtOnce)
{
	ATeleport* There = SpawnPad(FarAway);
	ATeleport* Here = SpawnPad(-FarAway, [There](ATeleport& P) { P.SetFixedDestination(There); });
	Step();
	WalkUpTo(Here);
	const FVector Start = HostCharacter()->GetActorLocation();
	Press();
	// Steps until the player is hidden, so that the interruption has something to undo; the three
	// assertions make sure of that starting state.
	Step(int32(PlayerWideTweakables::TeleportDepartDelayUntilHideMesh.Get() * 60.f) + 2);
	ASSERT_TRUE(HostCharacter()->bTeleporting);
	ASSERT_TRUE(HostCharacter()->IsInCinematicMode());
	ASSERT_FALSE(HostCharacter()->IsVisible());

	ACinematicActor* Cinematic = World->SpawnActor<ACinematicActor>();
	// With the cinematic's own mode switched off, a character still in cinematic mode afterwards
	// could only have been left there by the teleport.
	Cinematic->bCinematicMode = false;
	ASSERT_TRUE(Cinematic->StartCinematic(Host, HostCharacter()));
	EXPECT_FALSE(HostCharacter()->bTeleporting);
	EXPECT_TRUE(HostCharacter()->IsVisible());
	EXPECT_FALSE(HostCharacter()->IsInCinematicMode());
	// Steps past the time at which the move would have come, to show that it was dropped and not
	// merely late.
	Step(int32(PlayerWideTweakables::TeleportDepartTime.Get() * 60.f) + 3);
	EXPECT_LT(FVector::Dist2D(HostCharacter()->GetActorLocation(), Start), 1.f) << "no move after the interruption";
}

// A teleport to where the map knows no room enters the room saved with the resume point being
// restored, when that room is of the map; otherwise the room stays as it was.
TEST_F(FTeleportTest, ATeleportOutsideTheKnownRoomsDuringAResumeEntersTheSavedRoom)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
	ASSERT_NE(Instance, nullptr);
	ASSERT_NE(Instance->GetSuspendAndResume(), nullptr);
	// The strong pointer keeps the map from being garbage collected while the test runs.
	TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
	Map->MapData = NewObject<ULevelGenMap>(Map.Get());
	// Three rooms have the indices 0 to 2, so a saved 2 is of the map and a saved 7 is not.
	Map->MapData->Rooms.SetNum(3);
	UBiomeManager::Get(World)->SetCurrentBiomeMap(Map.Get(), nullptr);
	const struct
	{
		const TCHAR* Name;
		bool bResuming;
		bool bSaveGame;
		int32 SavedRoom;
		// -1 is the room set before each teleport, so it stands for a room left as it was.
		int32 Expected;
	} Rows[] = {
		{TEXT("resuming, a room of the map"), true, true, 2, 2},
		{TEXT("resuming, a room the map lacks"), true, true, 7, -1},
		{TEXT("resuming, no room saved"), true, true, -1, -1},
		{TEXT("resuming without a save game"), true, false, 2, -1},
		{TEXT("not resuming"), false, true, 2, -1},
	};
	for (const auto& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		Instance->SusResSaveGame = Row.bSaveGame ? NewObject<USusResSaveGame>(Instance) : nullptr;
		if (Row.bSaveGame)
		{
			Instance->SusResSaveGame->SuspendAndResumeData.ProgressManagerData.CurrentPlayerRoomIndex = Row.SavedRoom;
		}
		if (Row.bResuming)
		{
			Instance->GetSuspendAndResume()->ResumeStarted();
		}
		// Without this reset the 2 entered in the first row would carry over and hide whether
		// later rows enter a room.
		HostCharacter()->EnteredRoom(-1);
		EXPECT_TRUE(HostCharacter()->TeleportTo(HostCharacter()->GetActorLocation() + FVector(0.f, 200.f, 0.f), FRotator::ZeroRotator, false, false));
		EXPECT_EQ(HostCharacter()->GetCurrentRoomIndex(), Row.Expected);
		if (Row.bResuming)
		{
			// Ends the resume begun above, so that the last row really runs without one.
			Instance->GetSuspendAndResume()->ResumeCompleted();
		}
	}
	// The save game and the map are taken back out before the strong pointer lets go of the map at
	// the end of the test.
	Instance->SusResSaveGame = nullptr;
	UBiomeManager::Get(World)->SetCurrentBiomeMap(nullptr, nullptr);
}

// The focus on the destination is 400 each way, or half the streaming distance when the user
// settings favour a slow disk.
TEST_F(FTeleportTest, TheDestinationsStreamingBoxFollowsTheDiskSetting)
{
	UBiomeManager::Get(World)->m_biomeLevelGen = World->SpawnActor<ALevelGenBaseActor>();
	ATeleport* There = SpawnPad(FarAway);
	ATeleport* Here = SpawnPad(-FarAway, [There](ATeleport& P) { P.SetFixedDestination(There); });
	Step();
	IConsoleVariable* Distance = IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.LevelGenStreaming_Debug_Distance"));
	ASSERT_NE(Distance, nullptr);
	// The console variable belongs to the whole process, so its value is kept and put back for
	// later tests.
	const int32 DistanceBefore = Distance->GetInt();
	// With 6000 the slow disk setting must give half, 3000, which cannot be mistaken for the fixed
	// 400.
	Distance->Set(6000);
	for (const bool bSlowDisk : {false, true})
	{
		UGameUserSettings::SetUseHDDOptimizations(bSlowDisk);
		// Each round walks up and presses anew, because the box size is read when a teleport
		// starts.
		WalkUpTo(Here);
		Press();
		ASSERT_TRUE(HostCharacter()->bTeleporting) << bSlowDisk;
		EXPECT_EQ(HostCharacter()->TeleportStreamFocus->DimensionsOverride, FVector(bSlowDisk ? 3000.f : 400.f));
		// Ends the teleport while the player is still at the pad; otherwise the next round's press
		// would come during the old one.
		HostCharacter()->InterruptTeleport();
		Step(2);
	}
	// This setting also outlives the test and is returned to off.
	UGameUserSettings::SetUseHDDOptimizations(false);
	Distance->Set(DistanceBefore);
}
