/*
 * Exercises the player character in a small test world: each test spawns a character or takes the
 * host's, sets up fields or the save game, triggers one behaviour and reads back what changed.
 * Behaviour that runs in the character's own frame is driven with Step(), while input handlers and
 * replication callbacks are called directly. Recorder objects turn events and interaction calls
 * into ordered lists, so a test can check order and repeats as well as the final state. Where
 * cases share one character, each pass of the loop must first restore whatever the pass before it
 * changed.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "AkComponent.h"
#include "ActorControllerComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Aiming/AimProfileData.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/PlayerSoftCollisionComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerTweakables.h"
#include "GameFramework/DamageType.h"
#include "KZWManagerComponent.h"
#include "EnvironmentManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelObjects/Teleport.h"
#include "Navigation/PathFollowingComponent.h"
#include "Perception/AIPerceptionStimuliSourceComponent.h"
#include "PlayerTestTypes.h"
#include "TimeDilationComponent.h"
#include "UI/Map/MinimapObject.h"
#include "ZRNMPDefs.h"

namespace
{
	struct FSubobjectRow
	{
		const TCHAR* Name;
		UClass* Class;
		// True only for a scene component attached directly to the root. A component without a
		// transform, or one attached further down, counts as false.
		bool bOnRoot;
	};
}

// Walks the table once and requires each named component to sit later in the character's component
// list than the one before. Other components may stand between the rows, since only the relative
// order is checked.
TEST_F(FPlayerWorldTest, TheCharacterMakesItsSubobjectsInTableOrderWithTheirClasses)
{
	// The order of the rows is part of the expectation, so a new component belongs at the place
	// where the character creates it, not at the end.
	const FSubobjectRow Rows[] = {
		{TEXT("LockOnComponent"), ULockOnComponent::StaticClass(), false},
		{TEXT("Inventory"), UInventory::StaticClass(), false},
		{TEXT("DashAbilityComponent"), UDashAbilityComponent::StaticClass(), true},
		{TEXT("HookShotAbilityComponent"), UHookShotAbilityComponent::StaticClass(), false},
		{TEXT("AIPerceptionStimuliSource"), UAIPerceptionStimuliSourceComponent::StaticClass(), false},
		{TEXT("MinimapObject"), UMinimapObject::StaticClass(), true},
		{TEXT("PlayerSanityComponent"), UPlayerSanityComponent::StaticClass(), false},
		{TEXT("ProficiencyComponent"), UProficiencyComponent::StaticClass(), false},
		{TEXT("AbilitySystem"), UPlayerAbilitySystemComponent::StaticClass(), false},
		{TEXT("DamageTargetListener"), UDamageTargetListenerComponent::StaticClass(), false},
		{TEXT("Adrenaline"), UAdrenalineComponent::StaticClass(), false},
		{TEXT("Sounds"), UAkComponent::StaticClass(), true},
		{TEXT("TimeDilationComponent"), UTimeDilationComponent::StaticClass(), false},
		{TEXT("ActorController"), UActorControllerComponent::StaticClass(), false},
		{TEXT("SafeLocation"), USafeLocationComponent::StaticClass(), false},
		{TEXT("MaxHealthUpgrade"), USimpleAttributeComponent::StaticClass(), false},
		{TEXT("AIPathFollowingComponent"), UPathFollowingComponent::StaticClass(), false},
		{TEXT("ExtraLife"), UExtraLifeComponent::StaticClass(), false},
		{TEXT("TeleportStreamFocus"), ULevelGenStreamingFocus::StaticClass(), false},
	};
	APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>();
	const TArray<UActorComponent*>& Components = Character->GetComponents();
	// Starts below index 0 so that the first row passes wherever it is found.
	int32 PreviousIndex = -1;
	for (const FSubobjectRow& Row : Rows)
	{
		const int32 Index = Components.IndexOfByPredicate([&](const UActorComponent* Component) { return Component->GetFName() == FName(Row.Name); });
		// Must stop the test here, because INDEX_NONE is -1 and the lines below index the array
		// with it.
		ASSERT_NE(Index, INDEX_NONE) << Row.Name;
		EXPECT_GT(Index, PreviousIndex) << Row.Name << " comes after the row before it";
		// Compares the exact class, so a subclass put in its place fails as well.
		EXPECT_EQ(Components[Index]->GetClass(), Row.Class) << Row.Name;
		const USceneComponent* Scene = Cast<USceneComponent>(Components[Index]);
		// The cast gives null for components that are not scene components, which makes the left
		// side false and matches the false rows without a separate branch.
		EXPECT_EQ(Scene != nullptr && Scene->GetAttachParent() == Character->GetRootComponent(), Row.bOnRoot) << Row.Name;
		PreviousIndex = Index;
	}
	EXPECT_EQ(Character->GetCharacterMovement()->GetClass(), UPlayerMovementComponent::StaticClass());
	EXPECT_EQ(Character->GetSoftCollisionComponent()->GetClass(), UPlayerSoftCollisionComponent::StaticClass());
	EXPECT_EQ(Character->InteractionManager->GetClass(), UInteractionManagerComponent::StaticClass());
	EXPECT_NE(Character->GetPersistentDataComponent(), nullptr) << "the run flow's persistent data stays";
}

TEST_F(FPlayerWorldTest, ConstructionSettingsMakeAPlayerNothingStandsOn)
{
	APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>();
	EXPECT_EQ(Character->MinimapObject->ObjectType, EMinimapObjectType::Player);
	EXPECT_EQ(Character->MinimapObject->MaxTrailCount, 50);
	EXPECT_EQ(Character->TimeDilationComponent->GetTimeDilationNames(), TArray<FName>({FName(TEXT("Player")), FName(TEXT("MetaModifier"))}));
	// Guards the two reads from the end below. Tags may come before these two, but they must be
	// the last pair and in this order.
	ASSERT_GE(Character->Tags.Num(), 2);
	EXPECT_EQ(Character->Tags.Last(1), FName(TEXT("Persistent")));
	EXPECT_EQ(Character->Tags.Last(), FName(TEXT("Player")));
	const UHealthComponent* Health = Character->GetHealthComponent();
	EXPECT_TRUE(Health->bIntegerHealth);
	EXPECT_TRUE(Health->bQueueHitReactions);
	EXPECT_EQ(Health->MinimumMaxHealth, 1.f);
	EXPECT_EQ(Health->AcceptedDamageTarget, 1) << "only damage aimed at players";
	const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	// Nobody here makes its level ready: the spawned character waits for it as a spectator.
	EXPECT_EQ(Capsule->GetCollisionProfileName(), FName(TEXT("Spectator")));
	// The class default object never waits for a level, so it still shows the profile that
	// construction chose, while the spawned instance above has already been switched.
	EXPECT_EQ(GetDefault<APlayerCharacter>()->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("Player")));
	// The override sits on the player's own capsule: other characters find its surface unwalkable
	// at any angle and cannot come to rest on the player's head.
	EXPECT_EQ(Capsule->BodyInstance.GetWalkableSlopeOverride().GetWalkableSlopeBehavior(), WalkableSlope_Unwalkable);
	EXPECT_EQ(Capsule->BodyInstance.GetWalkableSlopeOverride().GetWalkableSlopeAngle(), 0.f);
	EXPECT_EQ(Character->Sounds->EarlyReflectionAuxBusName, TEXT("REFLECTIONS"));
	// Compared with the shared lookup for the same argument instead of a literal, so retuning
	// those rates does not break this test.
	EXPECT_EQ(Character->NetUpdateFrequency, ZRNMPDefs_GetNetUpdateFrequency(2));
	EXPECT_EQ(Character->MinNetUpdateFrequency, ZRNMPDefs_GetMinNetUpdateFrequency(2));
	EXPECT_FALSE(Character->bUseControllerRotationYaw);
	EXPECT_EQ(Character->AutoPossessAI, EAutoPossessAI::Disabled);
}

// Covers all four combinations of the tweakable and the asset. The override wins only when both
// are there; an enabled tweakable with no asset falls back to the default.
TEST_F(FPlayerWorldTest, TheOverrideAimProfileIsCurrentOnlyWhileTheTweakableIsOnAndTheAssetSet)
{
	struct FCase
	{
		bool bTweakable;
		bool bOverrideSet;
		bool bExpectOverride;
	};
	const FCase Cases[] = {{false, true, false}, {true, true, true}, {true, false, false}, {false, false, false}};
	UAimProfileData* Default = NewObject<UAimProfileData>(World);
	UAimProfileData* Override = NewObject<UAimProfileData>(World);
	for (const FCase& Case : Cases)
	{
		// Set before the spawn, because the profile is chosen while the character comes into play.
		// The tweakable is shared and outlives the character, so every case writes it.
		PlayerTweakables::AimingUseOverrideProfile.GetMutable() = Case.bTweakable;
		// Deferred so that both profiles are in place before FinishSpawning lets the character
		// begin play. A plain spawn would finish before they could be assigned.
		APlayerCharacter* Character = World->SpawnActorDeferred<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform::Identity);
		Character->DefaultAimProfile = Default;
		Character->OverrideAimProfile = Case.bOverrideSet ? Override : nullptr;
		Character->FinishSpawning(FTransform::Identity);
		EXPECT_EQ(Character->GetCurrentAimProfile(), Case.bExpectOverride ? Override : Default) << Case.bTweakable << Case.bOverrideSet;
		// Passing null selects the default even in the case where the override was current a
		// moment ago.
		Character->SetAimProfile(nullptr);
		EXPECT_EQ(Character->GetCurrentAimProfile(), Default) << "no profile means the default";
	}
	// Turns the shared tweakable off again so that later tests do not start with the override
	// enabled, whatever order the cases above are put in.
	PlayerTweakables::AimingUseOverrideProfile.GetMutable() = false;
}

// I+P in the recorded calls is an interaction being started and I-P one being stopped.
TEST_F(FPlayerWorldTest, InteractionButtonsFollowTheSavedInteractType)
{
	struct FCase
	{
		EInteractType Type;
		float Delay;
		bool bFocused;
		TArray<FString> AfterPress;
		// Holds the whole list since the press, not just what the release added, because the
		// recorder is not cleared in between. With a delay of 0.5 the press records I+P and the
		// release appends I-P; with a delay of 0 and something focused, the press has recorded
		// both and the release adds nothing.
		TArray<FString> AfterRelease;
	};
	const FCase Cases[] = {
		{EInteractType::HoldToInteract, 0.5f, true, {TEXT("I+P")}, {TEXT("I+P"), TEXT("I-P")}},
		// An instant interaction that needs no holding is pressed and released by one press.
		{EInteractType::InstantInteract, 0.f, true, {TEXT("I+P"), TEXT("I-P")}, {TEXT("I+P"), TEXT("I-P")}},
		{EInteractType::InstantInteract, 0.5f, true, {TEXT("I+P")}, {TEXT("I+P"), TEXT("I-P")}},
		{EInteractType::InstantInteract, 0.f, false, {TEXT("I+P")}, {TEXT("I+P")}},
	};
	APlayerTestCharacter* Character = HostCharacter();
	URecordingInteractionManager* Manager = Character->Recorder();
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	for (const FCase& Case : Cases)
	{
		SaveGame->RiskyInteract = Case.Type;
		Manager->Calls.Reset();
		// An instant press during a running interaction means stop, so progress left over from the
		// case before would turn this press into the wrong call.
		Manager->SetInteractionInProgress(false);
		Manager->SetRequiredDelay(Case.Delay);
		Manager->bSomethingFocused = Case.bFocused;
		Character->OnInteractPressed();
		EXPECT_EQ(Manager->Calls, Case.AfterPress) << static_cast<int32>(Case.Type) << " " << Case.Delay;
		Character->OnInteractReleased();
		EXPECT_EQ(Manager->Calls, Case.AfterRelease) << static_cast<int32>(Case.Type) << " " << Case.Delay;
	}
	SaveGame->RiskyInteract = EInteractType::InstantInteract;
	Manager->Calls.Reset();
	// Progress is set by hand, so the press below counts as the second one and must record a stop
	// with no new start.
	Manager->SetInteractionInProgress(true);
	Character->OnInteractPressed();
	EXPECT_EQ(Manager->Calls, TArray<FString>({TEXT("I-P")})) << "a second press ends an instant interaction in progress";
	Manager->Calls.Reset();
	// Set again so that the jump is tested against a running interaction whatever the press above
	// left behind.
	Manager->SetInteractionInProgress(true);
	Character->OnJumpPressed();
	EXPECT_EQ(Manager->Calls, TArray<FString>({TEXT("I-P")})) << "jumping cancels the instant interaction too";
}

// D+ in the recorded calls is a discovery being started and D- one being stopped. The save game's
// bInteractPress chooses between holding the button (false) and toggling with it (true).
TEST_F(FPlayerWorldTest, DiscoveryTogglesInPressModeAndNeverStartsInTheAir)
{
	APlayerTestCharacter* Character = HostCharacter();
	URecordingInteractionManager* Manager = Character->Recorder();
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	UDiscoverableComponent* Discoverable = NewObject<UDiscoverableComponent>(Character);
	Manager->FocusDiscoverable = Discoverable;
	// Discovery does not start in the air, so the character has to be walking before the first
	// press.
	Character->GetCharacterMovement()->SetMovementMode(MOVE_Walking);

	SaveGame->bInteractPress = false;
	Character->HandleDiscoverPressed();
	Character->HandleDiscoverReleased();
	EXPECT_EQ(Manager->Calls, TArray<FString>({TEXT("D+"), TEXT("D-")})) << "hold mode: press starts, release stops";

	SaveGame->bInteractPress = true;
	Manager->Calls.Reset();
	Character->HandleDiscoverPressed();
	Character->HandleDiscoverReleased();
	// The recording manager starts no real discovery here, so the test marks it active itself.
	// That flag is what makes the next press a stop.
	Discoverable->bDiscoveryActive = true;
	Character->HandleDiscoverPressed();
	Character->OnDashPressed();
	// In order: the first press starts, the second press stops, and the dash stops again because
	// the flag is still set. The release in between leaves no entry.
	EXPECT_EQ(Manager->Calls, TArray<FString>({TEXT("D+"), TEXT("D-"), TEXT("D-")})) << "press mode: release does nothing, a second press stops, evasion stops";

	Manager->Calls.Reset();
	// Cleared so that the press below would be a start. With the flag still set, it would be a
	// request to stop and would not test the rule about the air.
	Discoverable->bDiscoveryActive = false;
	Character->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	Character->HandleDiscoverPressed();
	EXPECT_TRUE(Manager->Calls.IsEmpty()) << "nothing in the air";
}

// Moves the character by a fixed step each frame and watches whether it gets sent to the safe
// location. Any movement above the tolerance has to keep it where it is.
TEST_F(FPlayerWorldTest, StandingStillInTheAirReturnsToTheSafeLocationAfterTheDelay)
{
	struct FCase
	{
		float StepPerFrame;
		bool bExpectReturn;
	};
	// 0.00035 a frame is more than the square root of the float epsilon the check compares with.
	const FCase Cases[] = {{0.f, true}, {0.00035f, false}};
	APlayerTestCharacter* Character = HostCharacter();
	for (const FCase& Case : Cases)
	{
		const FVector Start(0.f, 0.f, 1000.f);
		Character->SetActorLocation(Start);
		// The safe location is 100 units along X from the start, so a return shows up as a jump in
		// X.
		Character->SafeLocationComponent->SetSafeLocationAndRotation(FVector(100.f, 0.f, 1000.f), FRotator::ZeroRotator);
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		// Flying counts as being in the air but has no gravity. With zero velocity, the only
		// movement is the step the loop adds.
		Movement->SetMovementMode(MOVE_Flying);
		Movement->Velocity = FVector::ZeroVector;
		// Lets the jump to Start pass in a frame of its own, so that it is not taken for movement
		// in the frames that follow.
		Step();
		bool bReturned = false;
		// The limit must be longer than the return delay in frames, or the first case would fail,
		// and it keeps the second case from running forever.
		for (int32 Frame = 0; Frame < 140 && !bReturned; ++Frame)
		{
			Character->SetActorLocation(Character->GetActorLocation() + FVector(Case.StepPerFrame, 0.f, 0.f));
			Step();
			// Drift cannot reach this mark: 140 frames of 0.00035 add up to about 0.05 units, so
			// only the return gets X to 99.
			bReturned = Character->GetActorLocation().X >= 99.f;
		}
		EXPECT_EQ(bReturned, Case.bExpectReturn) << Case.StepPerFrame;
	}
}

TEST_F(FPlayerWorldTest, CustomDepthTurnsToTheLocalStencilOnTheFrameAfterPossessionAndAgainOnAttach)
{
	// A second character that no controller possesses yet, so it begins with the stencil of a
	// player who is not local.
	APlayerTestCharacter* Character = SpawnCharacter(FVector(300.f, 0.f, 100.f));
	Step();
	EXPECT_EQ(Character->GetMesh()->CustomDepthStencilValue, 4) << "nobody here controls it";
	EXPECT_TRUE(Character->GetMesh()->bRenderCustomDepth);
	Host->Possess(Character);
	// Read before the next Step() on purpose: possession only requests the change, and the
	// character's frame applies it.
	EXPECT_EQ(Character->GetMesh()->CustomDepthStencilValue, 4) << "the change waits for the tick";
	Step();
	EXPECT_EQ(Character->GetMesh()->CustomDepthStencilValue, 2);

	AActor* Attached = World->SpawnActor<AActor>();
	UStaticMeshComponent* AttachedMesh = NewObject<UStaticMeshComponent>(Attached);
	// A bare actor has no root component, and attaching works through the root, so the mesh has to
	// become the root before AttachToActor.
	Attached->SetRootComponent(AttachedMesh);
	AttachedMesh->RegisterComponent();
	Attached->AttachToActor(Character, FAttachmentTransformRules::KeepWorldTransform);
	Step();
	EXPECT_EQ(AttachedMesh->CustomDepthStencilValue, 2) << "an attached actor gets the outline at once";
	EXPECT_TRUE(AttachedMesh->bRenderCustomDepth);
	Attached->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	Step();
	// Only the custom depth flag is checked after detaching; the stencil value may stay, since it
	// has no effect while the flag is off.
	EXPECT_FALSE(AttachedMesh->bRenderCustomDepth) << "a detached actor loses it";
}

TEST_F(FPlayerWorldTest, FallingOutOfTheWorldOnlyTellsListenersAndNothingInCinematicMode)
{
	APlayerTestCharacter* Character = HostCharacter();
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Character);
	const UDamageType* KillZ = GetDefault<UDamageType>();
	// Cinematic mode goes first, so the count must still be 0 here and exactly 1 after the second
	// fall.
	Character->bCinematicMode = true;
	Character->FellOutOfWorld(*KillZ);
	EXPECT_EQ(Recorder->Falls, 0);
	Character->bCinematicMode = false;
	Character->FellOutOfWorld(*KillZ);
	EXPECT_EQ(Recorder->Falls, 1);
	EXPECT_FALSE(Character->IsActorBeingDestroyed()) << "the engine's default destroys; the player stays";

	// A control case: it shows that the same call really destroys an ordinary actor, which gives
	// the check on the player its meaning.
	AActor* Plain = World->SpawnActor<AActor>();
	Plain->FellOutOfWorld(*KillZ);
	EXPECT_TRUE(Plain->IsActorBeingDestroyed()) << "the engine's default";
}

// Together the rows bracket the thresholds: 0.39 walks, 0.5 jogs and 0.7 runs. Speeding up takes
// effect at once, slowing to a lower gait waits 0.08 and stopping waits 0.04. The run-off tag
// holds even an input of 0.9 down to walking but leaves stopping as it is.
TEST_F(FPlayerWorldTest, GroundMovementFollowsTheInputLengthWithItsDelaysAndTags)
{
	struct FCase
	{
		float InputLength;
		// The type in force before the update. The delay depends on it as well as on the new
		// target, because it decides whether the change speeds up or slows down.
		EGroundMovementType Committed;
		bool bRunOff;
		EGroundMovementType ExpectedTarget;
		float ExpectedDelay;
	};
	const FCase Cases[] = {
		{0.7f, EGroundMovementType::Walking, false, EGroundMovementType::Running, 0.f},
		{0.39f, EGroundMovementType::Running, false, EGroundMovementType::Walking, 0.08f},
		{0.5f, EGroundMovementType::Running, false, EGroundMovementType::Jogging, 0.08f},
		{0.f, EGroundMovementType::Walking, false, EGroundMovementType::Idle, 0.04f},
		{0.9f, EGroundMovementType::Idle, true, EGroundMovementType::Walking, 0.f},
		{0.f, EGroundMovementType::Walking, true, EGroundMovementType::Idle, 0.04f},
	};
	APlayerTestCharacter* Character = HostCharacter();
	const FGameplayTag RunOff = FGameplayTag::RequestGameplayTag(TEXT("Player.Abilities.RunOff"));
	for (const FCase& Case : Cases)
	{
		Character->ApplyGroundMovementType(Case.Committed);
		// A target other than the expected one, so that the update has a change to make.
		Character->TargetGroundMovementType = Case.ExpectedTarget == EGroundMovementType::Idle ? EGroundMovementType::Running : EGroundMovementType::Idle;
		if (Case.bRunOff)
		{
			Character->AbilitySystemComponent->AddLooseGameplayTag(RunOff);
		}
		Character->MovementInputWorldSpace = FVector(Case.InputLength, 0.f, 0.f);
		// Called directly instead of through Step(), so the target and delay are read before any
		// frame can use up the delay or commit the change.
		Character->UpdateTargetGroundMovementType();
		EXPECT_EQ(Character->TargetGroundMovementType, Case.ExpectedTarget) << Case.InputLength;
		EXPECT_FLOAT_EQ(FPlayerCharacterTestAccess::GetGroundMovementTypeDelay(*Character), Case.ExpectedDelay) << Case.InputLength;
		if (Case.bRunOff)
		{
			// Loose tags are counted and stay until removed, so leaving this one would cap the
			// gait in every later row.
			Character->AbilitySystemComponent->RemoveLooseGameplayTag(RunOff);
		}
	}
}

TEST_F(FPlayerWorldTest, ApplyingAGroundMovementTypeSetsBrakingAndBroadcastsOnlyOnAChange)
{
	APlayerTestCharacter* Character = HostCharacter();
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Character);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Character->ApplyGroundMovementType(EGroundMovementType::Running);
	// The repeat is the point of the test: two calls with the same type must leave a single entry
	// in the recorder.
	Character->ApplyGroundMovementType(EGroundMovementType::Running);
	EXPECT_EQ(Recorder->GroundChanges, TArray<EGroundMovementType>({EGroundMovementType::Running}));
	EXPECT_EQ(Movement->BrakingDecelerationWalking, 0.f);
	EXPECT_EQ(Movement->BrakingFrictionFactor, 0.f);
	EXPECT_TRUE(Character->bHasGroundMovementInput);
	Character->ApplyGroundMovementType(EGroundMovementType::Idle);
	// Running sets both braking values to 0, so Idle has to write them back. Without that, a
	// character that had run would keep sliding once the input ended.
	EXPECT_EQ(Movement->BrakingDecelerationWalking, 1500.f);
	EXPECT_EQ(Movement->BrakingFrictionFactor, 2.f);
	EXPECT_FALSE(Character->bHasGroundMovementInput);
}

TEST_F(FPlayerWorldTest, TheScreenMayFadeWithoutASaveGameButNotAtFullHealthOnACheckpoint)
{
	APlayerTestCharacter* Character = HostCharacter();
	UHealthComponent* Health = Character->GetHealthComponent();
	// Full health and an active checkpoint together are what forbid the fade. The checkpoint flag
	// lives in the save game, so it must be set before that is dropped.
	Health->Health = Health->AdjustedMaxHealth;
	UCorvainSaveGame::Get(World)->IsCheckpointActive = true;
	EXPECT_FALSE(Character->CanFadeOutScreen());
	CastChecked<UPlayerTestGameInstance>(GameInstance)->DropSaveGame();
	// Health has not changed since the refusal above, so the missing save game alone turns the
	// answer around, and it must be handled without reading through null.
	EXPECT_TRUE(Character->CanFadeOutScreen());
}

// For a character that is not locally controlled, enabling must leave the shared resource list
// alone yet still refresh the particle components that use its mesh and broadcast the change. The
// local player does register its mesh.
TEST_F(FPlayerWorldTest, ARemoteMeshIsNotRegisteredButItsComponentsAreRefreshedAndTheChangeBroadcast)
{
	AActor* ParticleHost = World->SpawnActor<AActor>();
	UKZWManagerComponent* ParticleManager = NewObject<UKZWManagerComponent>(ParticleHost);
	ParticleManager->RegisterComponent();
	APlayerTestCharacter* Remote = SpawnCharacter();
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Remote);
	UKZWResourceManager* Resources = ParticleManager->GetResourceManager();
	// Compared as a count before and after, so the check holds even if the manager starts with
	// resources of its own.
	const int32 Before = Resources->GetNumSkeletalMeshResources();
	Remote->SetMeshResourceEnabled(true);
	EXPECT_EQ(Resources->GetNumSkeletalMeshResources(), Before);
	EXPECT_EQ(Recorder->MeshResourceEvents, TArray<bool>({true}));
	// Last() on an empty array is an error, so the test stops here if no refresh was requested.
	ASSERT_GE(ParticleManager->GetMeshComponentsCalls().Num(), 1);
	EXPECT_TRUE(ParticleManager->GetMeshComponentsCalls().Last().bRefresh);
	EXPECT_EQ(ParticleManager->GetMeshComponentsCalls().Last().Mesh.Get(), Remote->GetMesh());

	HostCharacter()->SetMeshResourceEnabled(true);
	EXPECT_EQ(Resources->FindSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh")), HostCharacter()->GetMesh()) << "the local player's mesh is offered";
	HostCharacter()->SetMeshResourceEnabled(false);
	// Disabling has to take the entry out again, or effects would go on sampling a mesh that was
	// withdrawn.
	EXPECT_EQ(Resources->FindSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh")), nullptr);
	EXPECT_FALSE(ParticleManager->GetMeshComponentsCalls().Last().bRefresh);
}

// The replicated spawn is copied over the local one in every combination but one: a local spawn
// that will happen is not replaced by a replicated one that will not.
TEST_F(FPlayerWorldTest, AReplicatedLobbySpawnThatWillNotSpawnLeavesALocalOneThatWill)
{
	struct FCase
	{
		bool bLocalWillSpawn;
		bool bReplicatedWillSpawn;
		bool bExpectCopied;
	};
	const FCase Cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
	APlayerTestCharacter* Character = HostCharacter();
	for (const FCase& Case : Cases)
	{
		// Starts each case from a fresh struct, because the callback in the case before may have
		// copied the replicated spawn over it.
		Character->LocalLobbyDeviceSpawn = FLobbyDeviceSpawnLocation();
		Character->LocalLobbyDeviceSpawn.WillSpawn = Case.bLocalWillSpawn;
		// The two names only mark which struct survived the callback.
		Character->LocalLobbyDeviceSpawn.DeviceId = TEXT("Local");
		Character->ReplicatedLobbyDeviceSpawn.WillSpawn = Case.bReplicatedWillSpawn;
		Character->ReplicatedLobbyDeviceSpawn.DeviceId = TEXT("Replicated");
		Character->OnRep_LobbyDeviceSpawn();
		EXPECT_EQ(Character->LocalLobbyDeviceSpawn.DeviceId, Case.bExpectCopied ? TEXT("Replicated") : TEXT("Local")) << Case.bLocalWillSpawn << Case.bReplicatedWillSpawn;
	}
}

TEST_F(FPlayerWorldTest, ARoomIndexThatArrivesBeforeItsRoomIsQueuedOncePerRun)
{
	APlayerTestCharacter* Character = HostCharacter();
	// As a client holds it: the host would put it in the test world's single room every frame.
	Character->SetRole(ROLE_SimulatedProxy);
	Character->BiomeStateChanged(EBiome::NoBiome, EBiomeState::Shutdown);
	// The second 3 repeats the last queued index and is dropped. The final 3 follows a 5, so it is
	// kept as a return to that room, and the queue reads 3, 5, 3.
	for (const int32 Index : {3, 3, 5, 3})
	{
		Character->ServerRoomIndex = Index;
		Character->OnRep_ServerRoomIndex();
	}
	EXPECT_EQ(FPlayerCharacterTestAccess::GetPendingRoomIndices(*Character), TArray<int32>({3, 5, 3}));
}

// The link between the two players is held on both sides, so the one that leaves must clear the
// state of the one that stays. Otherwise the downed player would count as being revived by a
// character that is gone.
TEST_F(FPlayerWorldTest, EndPlayOfARevivingPlayerLeavesThePartnerDownedWithoutProgress)
{
	APlayerTestCharacter* Reviver = SpawnCharacter(FVector(300.f, 0.f, 100.f));
	APlayerTestCharacter* Downed = HostCharacter();
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Downed);
	Downed->DownedState = EDownedState::Downed;
	Downed->bIsBeingRevived = true;
	// Neither the progress nor its rate starts at zero, so the checks below can tell a reset from
	// values that were never touched.
	Downed->ReviveProgress = 0.6f;
	Downed->ReviveProgressRate = 0.5f;
	Downed->BeingRevivedByCharacter = Reviver;
	Reviver->bIsRevivingCharacter = true;
	Reviver->CharacterToRevive = Downed;
	// Destroy() runs end play before it returns, so the results can be read without a Step().
	Reviver->Destroy();
	EXPECT_FALSE(Downed->bIsBeingRevived);
	EXPECT_EQ(Downed->ReviveProgress, 0.f);
	EXPECT_EQ(Downed->ReviveProgressRate, 0.f);
	EXPECT_EQ(Downed->BeingRevivedByCharacter, nullptr);
	// One event with the value true: listeners are told again that the player is downed, not that
	// the revival succeeded.
	EXPECT_EQ(Recorder->DownedEvents, TArray<bool>({true})) << "still downed";
}

TEST_F(FPlayerWorldTest, ALevelHandOverThatDestroysTheCharacterIsNoDeath)
{
	ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
	GameState->SetCurrentGameState(EGameState::Game);
	APlayerTestCharacter* Character = HostCharacter();
	// The character is already dead, so only the content of the damage event keeps its removal
	// from ending the run.
	Character->GetHealthComponent()->bIsAlive = false;
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Host);
	Character->Destroy();
	EXPECT_EQ(GameState->GetCurrentGameState(), EGameState::Game) << "end play reports an empty event";

	// The same controller is then given an event with damage 5. By that point the character is
	// destroyed and nobody is alive, so the state moves to GameOver.
	FCorvainDamageEvent Death;
	Death.Descriptor.Damage = 5.f;
	Controller->OnCharacterDeath(nullptr, Death);
	EXPECT_EQ(GameState->GetCurrentGameState(), EGameState::GameOver) << "a death with damage with nobody alive ends the run";
}

TEST_F(FPlayerWorldTest, TheFrameFeedsTheEnvironmentAndEndPlayEndsTheTeleportStreamingAndTether)
{
	AEnvironmentManager* Environment = World->SpawnActor<AEnvironmentManager>();
	APlayerTestCharacter* Character = HostCharacter();
	Character->SetActorLocation(FVector(120.f, 40.f, 300.f));
	Step();
	EXPECT_TRUE(Environment->GetPlayerPosition().Equals(Character->GetActorLocation(), 1.f)) << "the environment follows the player";

	ALevelGenBaseActor* LevelGen = World->SpawnActor<ALevelGenBaseActor>();
	UBiomeManager* BiomeManager = UBiomeManager::Get(World);
	ASSERT_NE(BiomeManager, nullptr);
	// Makes the spawned level generator the one the biome manager hands out, so that the
	// character's streaming requests reach the object this test inspects.
	BiomeManager->m_biomeLevelGen = LevelGen;
	Character->TetherTeleporter = World->SpawnActor<ATeleport>();
	// Kept in a local so that the teleporter can still be checked after the character that refers
	// to it is destroyed.
	ATeleport* Tether = Character->TetherTeleporter;
	Character->TeleportStreamFocus->AddToStreamer();
	// The player's own focus comes with its first room.
	LevelGen->OnPlayerRoomChanged(Character->CachedPlayerState, 0, -1);
	LevelGen->SetStreamingMode(Character->CachedPlayerState, EStreamerFocusMode::ReducedTeleportMode, false);
	// Stands in for a finished teleport: the next frame sees the flag, removes the teleport's
	// focus and asks for the streaming mode to be reset.
	Character->bRestoreStreamingFocus = true;
	Step();
	EXPECT_FALSE(Character->TeleportStreamFocus->IsAddedToStreamer()) << "the teleport's focus ends";
	EXPECT_NE(LevelGen->GetStreamingMode(Host->PlayerState), EStreamerFocusMode::ReducedTeleportMode) << "the teleport's end asks for a reset";
	// The first frame only leaves the reduced mode through a reset; it takes this second one for
	// the player's focus to settle at Normal.
	Step();
	ASSERT_NE(LevelGen->FindPlayerFocus(Host->PlayerState), nullptr);
	EXPECT_EQ(LevelGen->FindPlayerFocus(Host->PlayerState)->CurrMode, EStreamerFocusMode::Normal) << "the reset lasts one update";
	// Added again because the frame above removed it. Otherwise the check after Destroy() would
	// pass without end play doing anything.
	Character->TeleportStreamFocus->AddToStreamer();
	Character->Destroy();
	// Still readable after Destroy(), since the engine marks the actor and frees its memory only
	// at a later garbage collection.
	EXPECT_FALSE(Character->TeleportStreamFocus->IsAddedToStreamer());
	EXPECT_TRUE(Tether->IsActorBeingDestroyed()) << "the host takes the tether teleporter with the character";
}
