/*
 * Backs the player tests with an engine configuration read from the source tree and with test
 * doubles that log what reaches them. Most overrides append a short text or name to an array and
 * then hand over to the base class, so a test can check order and count while the real behaviour
 * still runs. Recorder objects do the same from outside, by binding their handlers to a
 * component's or character's events. The remaining code swaps in test subobjects during
 * construction and creates managers, blocks and a focus aim on demand.
 */
#include "PlayerTestTypes.h"

#include "Game/Components/PlayerTetheringComponent.h"

#include "Game/Cinematics/CinematicsManager.h"

#include "Game/Components/AltFireComponent.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

// The order matters: the project directory must be set before the engine ini is loaded, because
// its path is resolved from there, and the collision profiles are read last, out of that ini. The
// final true forces a reload, so values cached from another directory do not survive.
void LoadPlayerTestConfig()
{
	ProcessNewlyLoadedUObjects();
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

// Without bInteractForReal the outcome is simulated: a press with something focused sets the mode
// to Primary, even when Mode is secondary, and a release or an unfocused press sets None. A
// focused primary press thus logs "I+P" and leaves an interaction in progress.
void URecordingInteractionManager::LocalDoInteract(bool bPressed, EInteractMode Mode)
{
	Calls.Add(FString::Printf(TEXT("I%s%s"), bPressed ? TEXT("+") : TEXT("-"), Mode == EInteractMode::Primary ? TEXT("P") : TEXT("S")));
	if (bInteractForReal)
	{
		Super::LocalDoInteract(bPressed, Mode);
		// Returning here keeps the simulated state below from overwriting what the base class just
		// did.
		return;
	}
	SetInteractionInProgress(bPressed && bSomethingFocused);
}

// Recorded only; the base class is not called, so no discovery starts.
void URecordingInteractionManager::LocalDoDiscover(bool bPressed)
{
	Calls.Add(bPressed ? TEXT("D+") : TEXT("D-"));
}

APlayerTestCharacter::APlayerTestCharacter()
	: APlayerTestCharacter(FObjectInitializer::Get())
{
}

// The override has to reach the base constructor, which creates the subobject, and the name must
// match the one used there. Otherwise Recorder() would find another class and return null.
APlayerTestCharacter::APlayerTestCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<URecordingInteractionManager>(TEXT("InteractionManager")))
{
}

// Compares whole entries, ignoring case as FString's == does: with Start, Stop, Start recorded,
// Count of "Start" gives 2.
int32 APlayerTestGun::Count(const TCHAR* Call) const
{
	int32 Found = 0;
	for (const FString& Each : Calls)
	{
		Found += Each == Call ? 1 : 0;
	}
	return Found;
}

APlayerTestGameMode::APlayerTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerTestCharacter::StaticClass();
}

void UPlayerTestGameInstance::Init()
{
	// Names the engine class on purpose, which skips UCorvainGameInstance::Init; Shutdown skips
	// its counterpart the same way.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
	CinematicsManager = NewObject<UCinematicsManager>(this);
}

// A second call makes a new manager and replaces the stored one.
UCorvainSocialManager* UPlayerTestGameInstance::CreateSocialManager()
{
	SocialManager = NewObject<UCorvainSocialManager>(this);
	return SocialManager;
}

UActivitiesManager* UPlayerTestGameInstance::CreateActivitiesManager()
{
	ActivitiesManager = NewObject<UActivitiesManager>(this);
	ActivitiesManager->Initialize();
	return ActivitiesManager;
}

// Call once per character: AddDynamic does not accept the same object and handler twice. Watching
// several characters mixes their events in the same arrays and counters.
void UPlayerEventRecorder::Watch(APlayerCharacter* Character)
{
	Character->OnGroundMovementChanged.AddDynamic(this, &UPlayerEventRecorder::GroundMovementChanged);
	Character->OnFellOutOfWorld.AddDynamic(this, &UPlayerEventRecorder::FellOutOfWorld);
	Character->MeshResourceEnabled.AddDynamic(this, &UPlayerEventRecorder::MeshResourceEnabled);
	Character->OnItemBought.AddDynamic(this, &UPlayerEventRecorder::ItemBought);
	Character->OnActorKilled.AddDynamic(this, &UPlayerEventRecorder::ActorKilled);
	Character->OnActorStaggered.AddDynamic(this, &UPlayerEventRecorder::ActorStaggered);
	Character->OnDownedStateChanged.AddDynamic(this, &UPlayerEventRecorder::DownedStateChanged);
	Character->OnFireTriggerStateChanged.AddDynamic(this, &UPlayerEventRecorder::FireTriggerStateChanged);
	Character->OnAimTriggerStateChanged.AddDynamic(this, &UPlayerEventRecorder::AimTriggerStateChanged);
	Character->OnSprintInput.AddDynamic(this, &UPlayerEventRecorder::SprintInput);
	Character->OnPlayerLanded.AddDynamic(this, &UPlayerEventRecorder::PlayerLanded);
}

APlayerTestBlock::APlayerTestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	// Level geometry: no dynamic base (in co-op each peer has its own copy, which no move can name).
	Box->Mobility = EComponentMobility::Static;
	RootComponent = Box;
}

// HalfExtent reaches from the centre to each face, so (50, 50, 10) gives a block of 100 x 100 x
// 20.
APlayerTestBlock* APlayerTestBlock::Spawn(UWorld* World, const FVector& Center, const FVector& HalfExtent)
{
	APlayerTestBlock* Block = World->SpawnActor<APlayerTestBlock>(Center, FRotator::ZeroRotator);
	Block->Box->SetBoxExtent(HalfExtent);
	return Block;
}

AMovementBaseTestCharacter::AMovementBaseTestCharacter(const FObjectInitializer& ObjectInitializer)
	: ACorvainCharacter(ObjectInitializer.SetDefaultSubobjectClass<UCountingCorvainMovementComponent>(ACharacter::CharacterMovementComponentName), false)
{
	// Character movement otherwise skips its physics while no controller possesses the character.
	GetCharacterMovement()->bRunPhysicsWithNoController = true;
}

// The first call puts a test component in FocusAimComponent; later calls find it by the cast and
// only change its answer.
void APlayerTestCharacter::SetFocusAimingForTest(bool bFocusAiming)
{
	UTestFocusAimComponent* FocusAim = Cast<UTestFocusAimComponent>(FocusAimComponent);
	if (FocusAim == nullptr)
	{
		FocusAim = NewObject<UTestFocusAimComponent>(this);
		FocusAim->RegisterComponent();
		FocusAimComponent = FocusAim;
	}
	FocusAim->SetFocusAiming(bFocusAiming);
}

void APlayerTestCharacter::StoreMoveState(FSavedMove_PlayerCharacter* SavedMove)
{
	// Each hook is recorded before its base version runs, so HookCalls lists hooks in the order
	// they were entered, with nested ones after their caller.
	RecordHook(TEXT("StoreMoveState"));
	Super::StoreMoveState(SavedMove);
}

void APlayerTestCharacter::ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove)
{
	RecordHook(TEXT("ApplyMoveState"));
	Super::ApplyMoveState(SavedMove);
}

void APlayerTestCharacter::ApplyMoveFlags(uint32 Flags)
{
	RecordHook(TEXT("ApplyMoveFlags"));
	Super::ApplyMoveFlags(Flags);
}

void APlayerTestCharacter::PrepareStateBeforeReplay()
{
	RecordHook(TEXT("PrepareStateBeforeReplay"));
	// Runs ahead of the base class, so the callback sees and can change the live state before it
	// is prepared for the replay.
	if (OnReplayStarting)
	{
		OnReplayStarting();
	}
	Super::PrepareStateBeforeReplay();
}

void APlayerTestCharacter::RestoreStateAfterReplay()
{
	RecordHook(TEXT("RestoreStateAfterReplay"));
	Super::RestoreStateAfterReplay();
	// Copied after the base class has restored its state; taken earlier, the flags would miss
	// whatever that call changes.
	bSprintWishAfterReplay = bWantsToSprint;
	bAffectedByHazardAfterReplay = bIsAffectedByHazard;
}

void APlayerTestCharacter::StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData)
{
	RecordHook(TEXT("StoreExtMoveData"));
	Super::StoreExtMoveData(ExtMoveData);
}

void APlayerTestCharacter::ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData)
{
	RecordHook(TEXT("ApplyExtMoveData"));
	Super::ApplyExtMoveData(ExtMoveData);
}

void APlayerTestCharacter::UpdateStateBeforeMovement(float DeltaSeconds)
{
	RecordHook(TEXT("UpdateStateBeforeMovement"));
	Super::UpdateStateBeforeMovement(DeltaSeconds);
}

float APlayerTestCharacter::GetCharacterMaxSpeed() const
{
	RecordHook(TEXT("GetCharacterMaxSpeed"));
	return Super::GetCharacterMaxSpeed();
}

void APlayerTestCharacter::PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity)
{
	RecordHook(TEXT("PostCharacterMovementUpdate"));
	Super::PostCharacterMovementUpdate(DeltaSeconds, OldLocation, OldVelocity);
}

void UAltFireEventRecorder::Watch(UAltFireComponent* AltFire)
{
	AltFire->OnAltFireUsed.AddDynamic(this, &UAltFireEventRecorder::Used);
	AltFire->OnAltFireActiveChanged.AddDynamic(this, &UAltFireEventRecorder::ActiveChanged);
	AltFire->OnReadyToUse.AddDynamic(this, &UAltFireEventRecorder::Ready);
	AltFire->OnAltFireTimeDilationChanged.AddDynamic(this, &UAltFireEventRecorder::SlowChanged);
}

// An invalid component is logged as 0xFF rather than skipped, so Own keeps one entry per event.
void UPlayerTestTetherHubRecorder::OnOwn(UPlayerTetheringComponent* TetheringComponent)
{
	Own.Add(IsValid(TetheringComponent) ? static_cast<uint8>(TetheringComponent->GetCurrentTetheringState()) : 0xFF);
}

void UPlayerTestTetherHubRecorder::OnClient(UPlayerTetheringComponent* TetheringComponent)
{
	Client.Add(IsValid(TetheringComponent) ? static_cast<uint8>(TetheringComponent->GetCurrentTetheringState()) : 0xFF);
}
