// The HUD event hub of a host's local player: what its relays make of the sources' events, its
// attach and detach, the partner's binding and the pending menu items.
#include "HUDEventHubTest.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/ProgressManager.h"
#include "World/TestItemDefinitions.h"

// Runs in three stages on one character: the first possession done in SetUp, a second attach to
// the same character, then an unpossess. Take empties the logger, so each expectation sees only
// the lines since the previous one and the stages cannot be reordered.
TEST_F(FHUDEventHubTest, AttachingAgainBindsOnceAndDetachingLeavesNoSourceReachingTheWidgets)
{
	// These are the lines of SetUp's possession. They are checked with Contains and predicates
	// rather than as a whole array, because an attach announces more than is named here.
	TArray<FString> Lines = Take();
	EXPECT_TRUE(Lines.Contains(TEXT("OnPlayerBinded Player_0 None")));
	EXPECT_TRUE(Lines.ContainsByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("OnHealthChanged ")); }));
	EXPECT_FALSE(Lines.ContainsByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("OnPlayerChanged")) || Line.StartsWith(TEXT("OnMaxHealthChanged")); }))
		<< "a first attach changes no player, and a first health update no maximum";
	EXPECT_EQ(Hub->GetTargetCharacter(), Character);

	// The target is already this character, so the binding line names Player_0 as both new and
	// old, and no player change is announced.
	Hub->AttachToTarget(Character);
	Lines = Take();
	EXPECT_TRUE(Lines.Contains(TEXT("OnPlayerBinded Player_0 Player_0")));
	EXPECT_FALSE(Lines.ContainsByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("OnPlayerChanged")); }));
	// Broadcasting on the source itself runs the relays without changing any health. Comparing the
	// whole array makes a double binding show up as a repeated line.
	Health->OnHealthChanged.Broadcast(Health);
	Character->OnWeaponFired.Broadcast(nullptr);
	EXPECT_EQ(Take(), TArray<FString>({FString::Printf(TEXT("OnHealthChanged %g of %g"), Health->Health, Health->AdjustedMaxHealth), TEXT("OnWeaponFired None")}))
		<< "one event each after two attaches";

	// The order matters here: the player change is announced before the binding, both with None as
	// the new player, and nothing else is logged.
	Controller->UnPossess();
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnPlayerChanged None Player_0"), TEXT("OnPlayerBinded None Player_0")}));
	EXPECT_EQ(Hub->GetTargetCharacter(), nullptr);
	// The character and its components outlive the unpossess, so these delegates can still fire.
	// Health, character, inventory and modifier connection are each tried, since a binding left on
	// any one of them would log a line.
	Health->OnHealthChanged.Broadcast(Health);
	Health->OnDeath.Broadcast(Character, FCorvainDamageEvent());
	Character->OnWeaponFired.Broadcast(nullptr);
	Character->Inventory->OnKeyAmountChanged.Broadcast(EInventoryKeyType::DoorKey, 1, 1);
	Character->GetMetaModifierConnection()->OnConnectionAdded.Broadcast(Character->GetMetaModifierConnection(), nullptr);
	EXPECT_TRUE(Take().IsEmpty());
}

// Covers a change of target that happens while the hub is still relaying an event of the old
// target. The old character must be unbound and the new one bound, even though the first one's
// broadcast has not returned yet.
TEST_F(FHUDEventHubTest, AnotherCharacterTakesTheHudAndTheOneLeftBehindReachesNoWidget)
{
	// Spawned before the Take so that anything its spawning logs is dropped.
	APlayerCharacter* Second = SpawnPlayer();
	Take();
	// A widget possesses the second character inside the first one's health broadcast.
	UHubPossessingWidget* Widget = NewObject<UHubPossessingWidget>(GetTransientPackage());
	// Only raw local pointers hold the widget, so it is rooted against garbage collection until
	// the RemoveFromRoot at the end.
	Widget->AddToRoot();
	Widget->Controller = Controller;
	Widget->NextPawn = Second;
	Hub->OnHealthChanged.AddDynamic(Widget, &UHubPossessingWidget::OnHealthChanged);
	Health->OnHealthChanged.Broadcast(Health);
	// Both characters are logged as Player_0, so the lines below cannot tell them apart; this
	// pointer comparison does.
	EXPECT_EQ(Hub->GetTargetCharacter(), Second);
	// The filtered Take still empties the whole log, so the other lines of the change do not leak
	// into the checks that follow.
	const TArray<FString> Lines = Take(TEXT("OnPlayerBinded"));
	EXPECT_EQ(Lines, TArray<FString>({TEXT("OnPlayerBinded None Player_0"), TEXT("OnPlayerBinded Player_0 None")})) << "the first unbound, the second bound, once each";

	Health->OnHealthChanged.Broadcast(Health);
	Character->OnWeaponFired.Broadcast(nullptr);
	EXPECT_TRUE(Take().IsEmpty()) << "the character left behind";
	Second->GetHealthComponent()->OnHealthChanged.Broadcast(Second->GetHealthComponent());
	EXPECT_EQ(Take(TEXT("OnHealthChanged")).Num(), 1);
	UProgressManager* Progress = UProgressManager::Get(World);
	ASSERT_NE(Progress, nullptr);
	// The progress manager is fetched from the world, not from a character, so its binding must
	// survive both the unbind and the bind above.
	Progress->OnSecretAreaFound.Broadcast();
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnSecretAreaFound")})) << "the run's sources stay bound across the change";
	Widget->RemoveFromRoot();
}

// Sends the same artefact event twice, once while the character is the controlled pawn and once
// after a first-person pawn has replaced it. The hub must announce the curse both times, but only
// the first may add an analytics event.
TEST_F(FHUDEventHubTest, AFirstPersonPawnLeavesTheHudOnTheCharacterWhoseMalfunctionsThenSendNoAnalytics)
{
	// Gloom is the only item defined, and as a curse. That is why its line ends in true and is
	// followed by a curse state change, while Lucky, which has no definition, logs false and
	// nothing more.
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("HUDEventHub"), TEXT(R"({"Curses": {"Gloom": {"Type": "Curse"}}})")));
	TSharedPtr<FAnalyticsProviderRecording> Analytics = MakeShared<FAnalyticsProviderRecording>();
	// The default provider and the item definitions are shared by the whole process, so both are
	// reset at the end of the test to keep them out of later ones.
	FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
	Analytics->StartSession(TArray<FAnalyticsEventAttribute>());
	ACorvainPlayerState* PlayerState = Character->CachedPlayerState;
	ASSERT_NE(PlayerState, nullptr);
	Take();
	PlayerState->OnArtefactCollected.Broadcast(TEXT("Gloom"));
	PlayerState->OnArtefactCollected.Broadcast(TEXT("Lucky"));
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnArtefactCollected Gloom true"), TEXT("OnCurseStateChanged true"), TEXT("OnArtefactCollected Lucky false")}));
	TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Begins = Analytics->FindEvents(TEXT("suit_malfunction_begin"));
	ASSERT_EQ(Begins.Num(), 1);
	EXPECT_EQ(Begins[0]->GetAttribute(TEXT("codename")), FString(TEXT("Gloom")));

	ULatentLinkRecorder* Links = NewObject<ULatentLinkRecorder>(GetTransientPackage());
	Links->AddToRoot();
	Controller->SpawnFirstPersonPawn(AFirstPersonTestPawnA::StaticClass(), FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator, true);
	// The switch is a latent action: it completes over later steps and reports to the rooted
	// recorder. The steps below give it time, and the pawn assertion confirms that it took place
	// before anything is concluded from it.
	ACorvainPlayerController::SwitchToFirstPerson(Controller, FLatentActionInfo(1, 101, TEXT("OnLink"), Links));
	Step(3);
	ASSERT_EQ(Controller->GetPawn(), Controller->FirstPersonPawn);
	EXPECT_EQ(Hub->GetTargetCharacter(), Character) << "the third-person character, not the first-person pawn";
	PlayerState->OnArtefactCollected.Broadcast(TEXT("Gloom"));
	EXPECT_EQ(Take(TEXT("OnCurseStateChanged")).Num(), 1) << "announced on the hub";
	// The recording is never cleared, so the count still includes the event from before the
	// switch. One in total means the second Gloom added none.
	EXPECT_EQ(Analytics->FindEvents(TEXT("suit_malfunction_begin")).Num(), 1) << "but the character is not locally controlled";

	Links->RemoveFromRoot();
	FAnalytics::Get().ResetDefaultConfiguredProvider();
	ResetTestItemDefinitions();
}

// Runs every case on the same health component, so each row also has to clear or raise what the
// row before it left behind.
TEST_F(FHUDEventHubTest, AlarmModesFollowTheThresholdsBelowFullHealth)
{
	struct FCase
	{
		const TCHAR* Name;
		float Health;
		float Max;
		float Low;
		float Critical;
		bool bLow;
		bool bCritical;
	};
	// Row by row: 100 of 100 raises nothing although both thresholds are reached, because full
	// health rules the alarms out. 30.00005 is 0.00005 above 30, inside the 1e-4 tolerance, and
	// counts as low; 30.01 is 0.01 above and does not. 5 lies under both 30 and 10. The last row
	// must stay last, since the checks after the loop start with both modes on.
	const FCase Cases[] = {
		{TEXT("full health, thresholds at and above the maximum"), 100.f, 100.f, 150.f, 100.f, false, false},
		{TEXT("within 1e-4 above the low threshold"), 30.00005f, 100.f, 30.f, 10.f, true, false},
		{TEXT("just above the low threshold"), 30.01f, 100.f, 30.f, 10.f, false, false},
		{TEXT("under both"), 5.f, 100.f, 30.f, 10.f, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SetHealth(Health, Case.Health, Case.Max);
		Health->LowHealthThreshold = Case.Low;
		Health->CriticalHealthThreshold = Case.Critical;
		Health->OnHealthChanged.Broadcast(Health);
		EXPECT_EQ(Hub->bLowHealthMode, Case.bLow) << Case.Name;
		EXPECT_EQ(Hub->bCriticalHealthMode, Case.bCritical) << Case.Name;
	}
	// Each mode is announced only when it changes.
	Take();
	Health->OnHealthChanged.Broadcast(Health);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnHealthChanged 5 of 100")}));
	// Health is full again while the event still carries true. The hub logs false, and only for
	// the low mode, although the critical mode was raised by the last row as well.
	SetHealth(Health, 100.f, 100.f);
	Health->OnLowHealthModeChanged.Broadcast(Health, true);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnLowHealthModeChanged Health false")})) << "the flag is recomputed, not taken";
}

// Follows the maximum through 100, 120, 0 and 80. The last flag of the logged line tells whether
// the maximum counts as changed.
TEST_F(FHUDEventHubTest, AMaximumHealthEventReachesTheWidgetsOnceAndDeathRaisesBothAlarms)
{
	// Gives the hub 100 as its known maximum, and the Take drops the lines this causes, so the
	// next event is a true repeat.
	SetHealth(Health, 50.f, 100.f);
	Health->OnHealthChanged.Broadcast(Health);
	Take();
	Health->OnMaxHealthChanged.Broadcast(Health);
	EXPECT_EQ(Take(TEXT("OnMaxHealthChanged")), TArray<FString>({TEXT("OnMaxHealthChanged 100 false false")})) << "unchanged";
	SetHealth(Health, 50.f, 120.f);
	Health->OnMaxHealthChanged.Broadcast(Health);
	EXPECT_EQ(Take(TEXT("OnMaxHealthChanged")), TArray<FString>({TEXT("OnMaxHealthChanged 120 false true")})) << "changed";
	// Here the maximum moves by plain health events. Going from 120 to 0 is announced with the
	// changed flag false, and going from 0 to 80 is not announced at all, so the two broadcasts
	// leave a single line.
	SetHealth(Health, 0.f, 0.f);
	Health->OnHealthChanged.Broadcast(Health);
	SetHealth(Health, 50.f, 80.f);
	Health->OnHealthChanged.Broadcast(Health);
	EXPECT_EQ(Take(TEXT("OnMaxHealthChanged")), TArray<FString>({TEXT("OnMaxHealthChanged 0 false false")})) << "the way back from 0 is no change";

	// Health stands at 50 of 80, so both alarms come from the death itself and not from the
	// thresholds.
	Health->OnDeath.Broadcast(Character, FCorvainDamageEvent());
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnLowHealthModeChanged Health true"), TEXT("OnCriticalHealthModeChanged Health true")}));
	// A destroyed character's bindings die with it; its last death names no component.
	Character->Destroy();
	EXPECT_EQ(Hub->GetTargetCharacter(), nullptr);
	Take();
	// Destroy does not free the objects at once; that waits for garbage collection, so the
	// component can still broadcast. The relay still runs, but with no target left it logs None
	// where it logged Health before.
	Health->OnDeath.Broadcast(Character, FCorvainDamageEvent());
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnLowHealthModeChanged None true"), TEXT("OnCriticalHealthModeChanged None true")}));
}

// Plays gun selections by broadcasting the character's event, with the new gun first and the old
// one second. The hub has to move its gun bindings along with each selection.
TEST_F(FHUDEventHubTest, GunSwitchesMoveTheGunsBindingsAndSendTraitAnalyticsOnlyBetweenMainGuns)
{
	AHubTestGun* First = World->SpawnActor<AHubTestGun>();
	AHubTestGun* Second = World->SpawnActor<AHubTestGun>();
	AHubTestGun* Super = World->SpawnActor<AHubTestGun>();
	Super->SetCategory(EWeaponCategory::SuperWeapon);
	const FString FirstName = First->GetName();
	const FString SecondName = Second->GetName();
	const FString SuperName = Super->GetName();
	Take();

	Character->OnSelectedGunChanged.Broadcast(First, nullptr);
	EXPECT_EQ(Take(), TArray<FString>({FString::Printf(TEXT("OnMainWeaponChanged %s None"), *FirstName), FString::Printf(TEXT("OnMainWeaponClipStatusChanged %s 1 1"), *FirstName)}));
	// Selecting the gun already held refreshes the main weapon but logs no clip status, unlike the
	// first selection above.
	Character->OnSelectedGunChanged.Broadcast(First, First);
	EXPECT_EQ(Take(), TArray<FString>({FString::Printf(TEXT("OnMainWeaponChanged %s %s"), *FirstName, *FirstName)})) << "the same gun";
	// The gun switched to sends the trait analytics, provided the gun left behind is a different
	// one and not the super weapon. First to Second counts for Second, Second to Super counts for
	// Super, and Super back to Second counts for none.
	Character->OnSelectedGunChanged.Broadcast(Second, First);
	Character->OnSelectedGunChanged.Broadcast(Super, Second);
	Character->OnSelectedGunChanged.Broadcast(Second, Super);
	EXPECT_EQ(First->TraitSetupAnalyticsSent, 0) << "a first selection sends none";
	EXPECT_EQ(Second->TraitSetupAnalyticsSent, 1) << "once from the first gun, not back from the super weapon";
	EXPECT_EQ(Super->TraitSetupAnalyticsSent, 1);
	Take();

	// Second was selected last, so the clip event of First and the reload of Super find no
	// binding.
	First->OnClipStatusChanged.Broadcast(First, 3.f, 0.5f);
	Super->OnReloadStarted.Broadcast(1.f);
	Second->OnReloadStarted.Broadcast(2.f);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnMainWeaponReloadStarted 2")})) << "only the selected gun is heard";

	// Super is not the selected gun at this point, yet its upgrade is logged with Super as both
	// the new and the old weapon.
	Character->OnWeaponUpgraded.Broadcast(Super);
	EXPECT_EQ(Take(), TArray<FString>({FString::Printf(TEXT("OnMainWeaponChanged %s %s"), *SuperName, *SuperName)})) << "an upgraded super weapon is a main weapon refresh";
	Character->OnSelectedGunChanged.Broadcast(nullptr, Second);
	EXPECT_EQ(Take(), TArray<FString>({FString::Printf(TEXT("OnMainWeaponChanged None %s"), *SecondName), TEXT("OnMainWeaponClipStatusChanged None 0 0")}));
	// A destroyed gun's events go nowhere, and switching away from it is safe.
	Character->OnSelectedGunChanged.Broadcast(First, nullptr);
	First->Destroy();
	Character->OnSelectedGunChanged.Broadcast(Second, First);
	// One clip line comes from selecting First and one from selecting Second after First was
	// destroyed, so the destroyed old gun did not stop the switch.
	EXPECT_EQ(Take(TEXT("OnMainWeaponClipStatusChanged")).Num(), 2);
}

// Calls relays by name through CallRelay. The call passes its arguments through reflection, so
// their types must match the relay's parameters, hence the float literals.
TEST_F(FHUDEventHubTest, DisplayValuesOfRelaysWithLogic)
{
	Take();
	// The logged order is the reverse of the argument order: -2.7 and 10.9 come out as 10 and -2.
	// Rounding down would give -3, and rounding to nearest would give 11.
	CallRelay(Hub, TEXT("ClarityChanged"), -2.7f, 10.9f);
	CallRelay(Hub, TEXT("ClarityChanged"), 2.7f, -10.9f);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnClarityAmountChanged 10 -2"), TEXT("OnClarityAmountChanged -10 2")})) << "truncated toward zero";

	FPOIProximityParams Quiet;
	FPOIProximityParams ShowsHealth;
	ShowsHealth.bShowHealth = true;
	// Three calls give two lines, because the parameters without bShowHealth are passed over.
	CallRelay(Hub, TEXT("ProximityEnter"), Quiet);
	CallRelay(Hub, TEXT("ProximityEnter"), ShowsHealth);
	CallRelay(Hub, TEXT("ProximityExit"), ShowsHealth);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnShowHealth"), TEXT("OnHideHealth")}));

	CallRelay(Hub, TEXT("RoomCleared"), 3);
	EXPECT_TRUE(Take().IsEmpty()) << "a room the target is not in";

	Controller->MulticastUpdateInteractionProgress(0.5f);
	Hub->AddLogMessage(FText::FromString(TEXT("Saved")), EHUDLogMessageType::Warning);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnInteractionProgress 0.5"), TEXT("OnLogMessage Saved Warning")})) << "the message first, as declared";
}

// The event carries the player state, the room entered and the room left. Only room 2 is in
// ClearedRooms, so the target's move to 2 logs true and its move to 3 logs false; the same move to
// 2 by the partner or by a null state logs false.
TEST_F(FHUDEventHubTest, ARoomChangeCountsAsClearedOnlyForTheTargetsOwnMove)
{
	UProgressManager* Progress = UProgressManager::Get(World);
	ASSERT_NE(Progress, nullptr);
	Progress->ClearedRooms.Add(2);
	APlayerCharacter* Partner = SpawnPlayer();
	// The partner needs a player state of its own, as that is what tells its moves from the
	// target's.
	APlayerState* PartnerState = World->SpawnActor<ACorvainPlayerState>();
	Partner->SetPlayerState(PartnerState);
	Take();
	Progress->OnPlayerRoomChanged.Broadcast(Character->GetPlayerState(), 2, 1);
	Progress->OnPlayerRoomChanged.Broadcast(Character->GetPlayerState(), 3, 2);
	Progress->OnPlayerRoomChanged.Broadcast(PartnerState, 2, 1);
	Progress->OnPlayerRoomChanged.Broadcast(nullptr, 2, 1);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnPlayerRoomChanged 2 true"), TEXT("OnPlayerRoomChanged 3 false"), TEXT("OnPlayerRoomChanged 2 false"), TEXT("OnPlayerRoomChanged 2 false")}))
		<< "the partner's moves are announced too, never as cleared";
}

TEST_F(FHUDEventHubTest, APendingMenuItemLivesSevenSecondsIsReadOnceAndReplacesTheOtherKind)
{
	// Starts as true so that the first check passes only if the getter itself writes false.
	bool bDefined = true;
	FName Item;
	uint8 Trait = 0;
	Hub->SetPendingDatabankMenuItem(TEXT("Grunt"));
	// At 60 steps a second this is 422 steps, just over 7 seconds; the next part waits 60 steps
	// and still finds the item.
	Step(60 * 7 + 2);
	Hub->GetPendingDatabankMenuItem(bDefined, Item);
	EXPECT_FALSE(bDefined) << "read after 7 s";

	Hub->SetPendingDatabankMenuItem(TEXT("Grunt"));
	Step(60);
	Hub->GetPendingDatabankMenuItem(bDefined, Item);
	EXPECT_TRUE(bDefined);
	EXPECT_EQ(Item, FName(TEXT("Grunt")));
	Hub->GetPendingDatabankMenuItem(bDefined, Item);
	EXPECT_FALSE(bDefined) << "read twice";

	Hub->SetPendingDatabankMenuItem(TEXT("Grunt"));
	Hub->SetPendingWeaponTraitItem(3);
	// Asking for the wrong kind does not use up the slot: the trait is still there for the next
	// read.
	Hub->GetPendingDatabankMenuItem(bDefined, Item);
	EXPECT_FALSE(bDefined) << "the trait took the slot";
	Hub->GetPendingWeaponTraitItem(bDefined, Trait);
	EXPECT_TRUE(bDefined);
	EXPECT_EQ(Trait, 3);
}

// The hub keeps a set of regenerating sources and announces only its change from empty to filled
// and back. Adding First logs true and Second nothing; removing First leaves one source and logs
// nothing, and removing Second logs false.
TEST_F(FHUDEventHubTest, HealthRegenerationIsAnnouncedByTheFirstSourceAndTheEndOfTheLast)
{
	UMetaModifierConnectionComponent* Connection = Character->GetMetaModifierConnection();
	UMetaModifierComponent* First = NewObject<UMetaModifierComponent>(Character);
	UMetaModifierComponent* Second = NewObject<UMetaModifierComponent>(Character);
	UMetaModifierComponent* Plain = NewObject<UMetaModifierComponent>(Character);
	First->bHealthRegenActive = true;
	Second->bHealthRegenActive = true;
	First->ExtraLives = 1;
	Second->ExtraLives = 2;
	Take();
	Connection->AddMetaModifier(First);
	Connection->AddMetaModifier(Second);
	// Plain has no regeneration, so it never enters the sources: the count stays at 2, and
	// removing it changes nothing.
	Connection->AddMetaModifier(Plain);
	EXPECT_EQ(Take(TEXT("OnHealthRegenStateChanged")), TArray<FString>({TEXT("OnHealthRegenStateChanged true")}));
	EXPECT_EQ(Hub->HealthRegenSources.Num(), 2);
	Connection->RemoveMetaModifier(Plain);
	Connection->RemoveMetaModifier(First);
	EXPECT_TRUE(Take(TEXT("OnHealthRegenStateChanged")).IsEmpty());
	Connection->RemoveMetaModifier(Second);
	EXPECT_EQ(Take(TEXT("OnHealthRegenStateChanged")), TArray<FString>({TEXT("OnHealthRegenStateChanged false")}));

	// The filtered Take above also dropped the extra lives lines of the first round, so only this
	// round counts: 1, then 1 + 2 = 3.
	Connection->AddMetaModifier(First);
	Connection->AddMetaModifier(Second);
	EXPECT_EQ(Take(TEXT("OnExtraLivesChanged")), TArray<FString>({TEXT("OnExtraLivesChanged 1"), TEXT("OnExtraLivesChanged 3")})) << "the sum, on change";
}

// Covers the partner's side of the hub: nothing to replay without a partner, the full set of
// values on binding, a short replay on request, and a single unbinding.
TEST_F(FHUDEventHubTest, ThePartnersBindingIsReplayedForLateWidgets)
{
	Take();
	Hub->RetriggerRemoteTargetEvents();
	EXPECT_TRUE(Take().IsEmpty()) << "no partner";

	APlayerCharacter* Partner = SpawnPlayer();
	Partner->PlayerIdx = 1;
	// Set before the partner is handed over, because binding announces the current health and
	// maximum straight away.
	SetHealth(Partner->GetHealthComponent(), 40.f, 100.f);
	Hub->SetRemotePlayer(Partner);
	TArray<FString> Lines = Take();
	EXPECT_TRUE(Lines.Contains(TEXT("OnRemoteTargetBound")));
	EXPECT_TRUE(Lines.Contains(TEXT("OnRemoteHealthChanged 40 of 100")));
	EXPECT_TRUE(Lines.Contains(TEXT("OnRemoteMaxHealthChanged 100 false true"))) << "from the 1 a hub starts with";
	EXPECT_TRUE(Lines.Contains(TEXT("OnRemoteCurseStatusChanged 0"))) << "the first count is always announced";
	Hub->RetriggerRemoteTargetEvents();
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnRemoteTargetBound")})) << "an empty name is not announced";
	Partner->DisplayName = FText::FromString(TEXT("Ada"));
	Hub->RetriggerRemoteTargetEvents();
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnRemoteTargetBound"), TEXT("OnRemotePlayerNameChanged Ada")}));

	// The partner's maximum is announced from 0 too.
	SetHealth(Partner->GetHealthComponent(), 0.f, 0.f);
	Partner->GetHealthComponent()->OnHealthChanged.Broadcast(Partner->GetHealthComponent());
	// Going from 0 to 60 is logged as a change, unlike the target's own maximum, whose way back
	// from 0 is silent.
	SetHealth(Partner->GetHealthComponent(), 30.f, 60.f);
	Partner->GetHealthComponent()->OnHealthChanged.Broadcast(Partner->GetHealthComponent());
	EXPECT_EQ(Take(TEXT("OnRemoteMaxHealthChanged")), TArray<FString>({TEXT("OnRemoteMaxHealthChanged 0 false false"), TEXT("OnRemoteMaxHealthChanged 60 false true")}));

	Partner->Destroy();
	// The unbinding has been announced by the end of this step; the further step below shows that
	// it is not repeated while the partner stays gone.
	Step();
	EXPECT_EQ(Take(TEXT("OnRemoteTargetUnbound")).Num(), 1);
	Step();
	EXPECT_TRUE(Take(TEXT("OnRemoteTargetUnbound")).IsEmpty()) << "once";
}
