// The player's life cycle: begin play, the frames and end play.
#include "Game/Player/PlayerCharacter.h"

#include "AkComponent.h"
#include "Components/InputComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/AssetManager.h"
#include "EnvironmentManager.h"
#include "Engine/World.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/PlayerEnvironmentTweakables.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenFocusObject.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "Serialization/MemoryWriter.h"
#include "V3LookAtComponent.h"
#include "ZRNGameInstance.h"

// Runs once per play session of the character, in three stages: cache pointers and bind events,
// let the authority take its snapshot and hand out weapons, then seed the gravity, biome and
// position values that Tick reads. EndPlay undoes the bindings whose owners outlive the character.
void APlayerCharacter::BeginPlay()
{
	Super::BeginPlay();
	Sounds->SetRelativeLocation(FVector(0.f, 0.f, 120.f));
	CachedGameState = ACorvainGameState::Get(this);
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->OnLevelReset.AddDynamic(this, &APlayerCharacter::LevelReset);
	}
	BindComponentEvents();
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		// The cast gives null when the mesh runs an animation blueprint of another class, so users
		// such as Landed and TickSecondary test the pointer first.
		PlayerAnimInstance = Cast<UPlayerAnimInstance>(CharacterMesh->GetAnimInstance());
	}
	LookAtComponent = FindComponentByClass<UV3LookAtComponent>();
	FocusAimComponent = FindComponentByClass<UFocusAimComponent>();
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	// ActiveGravityScale keeps the movement component's own scale, or 1 without one.
	// CurrentGravityScale holds it only for now: the jump model's fall gravity replaces it further
	// down.
	CurrentGravityScale = ActiveGravityScale = Movement != nullptr ? Movement->GravityScale : 1.f;
	if (UProgressManager* ProgressManager = UProgressManager::Get(this))
	{
		ProgressManager->OnRoomCleared.AddDynamic(this, &APlayerCharacter::RoomCleared);
	}
	// Read once and used for both DesiredRotation and MovementTargetRotation, so the two start
	// equal to the way the character already faces and ask for no turn.
	const FRotator RootRotation = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentRotation() : FRotator::ZeroRotator;
	DesiredRotation = RootRotation;
	if (Movement != nullptr)
	{
		// The character turns itself toward its aim and input, never the movement.
		Movement->bOrientRotationToMovement = false;
	}
	if (RootMotionMovementComponent != nullptr)
	{
		RootMotionMovementComponent->Deactivate();
	}
	// The weak lambda is tied to this object and is skipped once the object is gone, so capturing
	// the raw pointer is fine and no handle has to be kept.
	AbilitySystemComponent->OnAbilityLevelChanged.AddWeakLambda(
		this, [this](TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel) { HandleAbilityLevelChanged(AbilityClass, NewLevel); });
	if (IsValid(CachedGameState))
	{
		CachedGameState->OnPlayerInteract.AddUniqueDynamic(this, &APlayerCharacter::PlayerInteract);
	}
	if (HasAuthority())
	{
		// Emptied first because the writer starts at byte 0 and does not shorten the array: an
		// older, longer snapshot would leave its tail behind. Without a persistent data component
		// the array stays empty.
		DefaultPlayerState.Empty();
		if (UCorvainPersistentDataComponent* PersistentData = FindComponentByClass<UCorvainPersistentDataComponent>())
		{
			FMemoryWriter Writer(DefaultPlayerState, false);
			// Must come before GiveDefaultWeapons below, so that the snapshot holds the state from
			// before the default weapons are handed out.
			PersistentData->SerializeOwnerPersistentData(Writer);
		}
	}
	ResetTriggerSettings(ETriggerButton::Both);
	const UWorld* World = GetWorld();
	// Only the authority gives weapons, and not in a world that is already closing, where nothing
	// new should be spawned.
	if (HasAuthority() && World != nullptr && !World->bIsTearingDown)
	{
		GiveDefaultWeapons(bGiveDefaultPrimaryWeaponOnSpawn, true);
	}
	// The local value survives in one case: it says WillSpawn and the replicated one does not.
	// With local false and replicated false, or with replicated true, the replicated struct is
	// copied over it.
	if (!LocalLobbyDeviceSpawn.WillSpawn || ReplicatedLobbyDeviceSpawn.WillSpawn)
	{
		LocalLobbyDeviceSpawn = ReplicatedLobbyDeviceSpawn;
	}
	// The class loads asynchronously, so TetherTeleporter can still be null for some frames after
	// begin play, and stays null on clients as far as this call goes.
	if (HasAuthority() && TetherTeleporter == nullptr)
	{
		RequestTetherTeleporterClass();
	}
	if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
	{
		SocialManager->OnUnlockClarityTrophy.AddUniqueDynamic(this, &APlayerCharacter::UnlockClarityTrophy);
	}
	MaxHealthUpgrade->OnMaxReached.AddUniqueDynamic(this, &APlayerCharacter::MaxHealthUpgradeMaxReached);
	MovementTargetRotation = RootRotation;
	// The same choice StartJump makes through GetDefaultFallGravity, so a character that falls
	// before its first jump already does so under the active model's gravity.
	CurrentGravityScale = PlayerMovementTweakables::JumpNewActive.Get() ? PlayerMovementTweakables::JumpNewDefaultFallGravity.Get()
																	 : PlayerMovementTweakables::JumpOldDefaultFallGravity.Get();
	// The guessed biome supplies settings right away; the two delegates bound next only report
	// later changes, so without this call the character would wait for the first of them.
	ApplyPerBiomeSettings(UBiomeManager::GuessCurrentBiome(this));
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &APlayerCharacter::BiomeStateChanged);
		BiomeManager->OnBiomeChanged.AddUniqueDynamic(this, &APlayerCharacter::BiomeChanged);
	}
	if (!bLevelFullyGeneratedOnClient)
	{
		SetWaitingForLevelGen(true);
	}
	RequestInitialSetup();
	AIPathFollowingComponent->Initialize();
	// Tick stores the location near its end for the following frame. Seeding it here gives the
	// first Tick the starting position as its previous one.
	PreviousRootLocation = GetActorLocation();
	// The run flow's own record of a death that ends the run.
	if (HasAuthority())
	{
		HealthComponent->OnDeath.AddUniqueDynamic(this, &APlayerCharacter::HandleHealthDied);
	}
}

// Steps 5 to 12 of begin play: the character's own components.
void APlayerCharacter::BindComponentEvents()
{
	InteractionManager->OnBeginDiscovery.AddDynamic(this, &APlayerCharacter::StartScanning);
	InteractionManager->OnEndDiscovery.AddDynamic(this, &APlayerCharacter::StopScanning);
	if (UHealthComponent* Health = HealthComponent)
	{
		Health->OnDamageTaken.AddDynamic(this, &APlayerCharacter::OnDamageTaken);
		Health->OnMaxHealthChanged.AddUniqueDynamic(this, &APlayerCharacter::OnMaxHealthChanged);
		Health->OnHealed.AddUniqueDynamic(this, &APlayerCharacter::Healed);
		Health->OnLowHealthModeChanged.AddUniqueDynamic(this, &APlayerCharacter::LowHealthModeChanged);
		Health->MaximumMaxHealth = PlayerWideTweakables::MaxHealthMax.Get();
		// Taken when the events are bound, as the baseline for later changes of the maximum
		// health.
		LastAdjustedMaxHealth = Health->AdjustedMaxHealth;
	}
	LockOnComponent->OnPlayerLockOnStateChanged.AddUniqueDynamic(this, &APlayerCharacter::LockOnStateChanged);
	OnMetaModifiersChanged.AddUniqueDynamic(this, &APlayerCharacter::EventOnMetaModifiersChanged);
	MetaModifierOwnerComponent->OnModifierAdded.AddUniqueDynamic(this, &APlayerCharacter::HandleMetaModifierAdded);
	// A manager that is being destroyed is left alone. EndPlay makes the same test before
	// RemovePlayer, so keep the two in step.
	if (AAudioManager* AudioManager = AAudioManager::Get(this); IsValid(AudioManager) && !AudioManager->IsActorBeingDestroyed())
	{
		AudioManager->AddPlayer(this);
	}
	if (AnimationMessagingComponent != nullptr)
	{
		AnimationMessagingComponent->OnControlFlagsUpdated.AddDynamic(this, &APlayerCharacter::OnAnimationControlFlagsUpdated);
	}
	DamageTargetListenerComponent->OnTargetDamaged.AddDynamic(this, &APlayerCharacter::HandleDamagedActor);
	DamageTargetListenerComponent->OnTargetKilled.AddDynamic(this, &APlayerCharacter::HandleKilledActor);
	UWorld* World = GetWorld();
	if (UZRNGameInstance* GameInstance = Cast<UZRNGameInstance>(World != nullptr ? World->GetGameInstance() : nullptr); IsValid(GameInstance))
	{
		APlayerCharacter* Self = this;
		// The handle is kept because a lambda cannot be unbound by name: UnbindAtEndPlay needs it
		// to remove this binding.
		PhotoModeChangedHandle = GameInstance->OnPhotoModeChanged.AddWeakLambda(Self, [Self](bool bActive) { Self->HandlePhotoModeChanged(bActive); });
	}
	if (UPocketsComponent* Pockets = FindComponentByClass<UPocketsComponent>())
	{
		Pockets->OnSelectAndConsumePressed.AddDynamic(this, &APlayerCharacter::SelectAndConsume);
		Pockets->OnSelectAndConsumeReleased.AddDynamic(this, &APlayerCharacter::ConsumeReleased);
	}
}

// The load may finish after the character is gone. The callback therefore holds a weak pointer and
// does nothing when it no longer resolves, and the request does not keep the character alive.
void APlayerCharacter::RequestTetherTeleporterClass()
{
	TWeakObjectPtr<APlayerCharacter> WeakThis(this);
	UAssetManager::GetStreamableManager().RequestAsyncLoad(TetherTeleportClass.ToSoftObjectPath(), FStreamableDelegate::CreateLambda([WeakThis]() {
		if (APlayerCharacter* Character = WeakThis.Get())
		{
			Character->CreateTetherTeleporter();
		}
	}));
}

// Does nothing unless the focus is in the streamer, so callers need no check of their own. Tick
// passes Reset after a teleport, EndPlay passes Normal. The focus is removed even when there is no
// biome manager or level generator to take the mode.
void APlayerCharacter::EndTeleportStreamFocus(EStreamerFocusMode Mode)
{
	if (!TeleportStreamFocus->IsAddedToStreamer())
	{
		return;
	}
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (BiomeManager != nullptr && IsValid(BiomeManager->m_biomeLevelGen))
	{
		BiomeManager->m_biomeLevelGen->SetStreamingMode(CachedPlayerState, Mode, false);
	}
	TeleportStreamFocus->RemoveFromStreamer();
}

void APlayerCharacter::HandleAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel)
{
	BlueprintAbilityLevelChanged(AbilityClass, NewLevel);
}

// ---- The frame

void APlayerCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	ApplyMovementSettings();
	// TickSecondary reads the same tweakable the other way round, so the probes run in one of the
	// two passes and not twice a frame.
	if (!PlayerEnvironmentTweakables::EnvInfoUpdateInPostPhysics.Get())
	{
		UpdateFloorProbes(DeltaSeconds);
	}
	if (IsLocallyControlled())
	{
		UpdateLocalCamera();
	}
	UpdatePingTimers(DeltaSeconds);
	UpdateDisplayName();
	if (bMotionWarpActive)
	{
		UpdateMotionWarp(DeltaSeconds);
	}
	UpdateLedgeVaultBookkeeping(DeltaSeconds);
	// Tested before UpdateTeleport, so a request raised during that call is served one frame
	// later.
	if (bRestoreStreamingFocus)
	{
		// The teleport's focus on the destination ends once the teleport is over.
		bRestoreStreamingFocus = false;
		EndTeleportStreamFocus(EStreamerFocusMode::Reset);
	}
	if (bTeleporting)
	{
		UpdateTeleport(DeltaSeconds);
	}
	UpdateShootingRot();
	UpdateWeapons(DeltaSeconds);
	if (bWhatIsThisMode && IsLocallyControlled())
	{
		WhatIsThisRay();
	}
	UpdateMeshOffset(DeltaSeconds);
	if (IsAutoPilotEnabled() && IsLocallyControlled())
	{
		UpdatePlayerAI(DeltaSeconds);
	}
	UpdateRoomIndex();
	// NotifyHit adds to this sum as the character moves. The steps above still see the hits
	// gathered since the last reset; the steps below see zero.
	MovementCollisionNormal = FVector::ZeroVector;
	UpdateLevelGenerationReady();
	UpdateCustomDepth();
	if (AEnvironmentManager* Environment = AEnvironmentManager::TryGetInstance(this))
	{
		Environment->SetPlayerPosition(GetActorLocation());
	}
	UpdateTagWatches();
	UpdatePlayerStatus(DeltaSeconds);
	UpdatePlayerMaterialParameters(DeltaSeconds);
	UpdateAudioParameters(DeltaSeconds);
	UpdateReviveProgress(DeltaSeconds);
	if (PhotoModeFrameCountdown > 0)
	{
		--PhotoModeFrameCountdown;
	}
	UpdateRemoteCameraBlocker();
	UpdateStuckCheck(DeltaSeconds);
	// Has to follow UpdateStuckCheck and the other steps above, which can still compare against
	// last frame's location. From here on, the previous and the current location are the same.
	PreviousRootLocation = GetActorLocation();
	UpdateDashHeldToSprint(DeltaSeconds);
}

void APlayerCharacter::TickSecondary(float DeltaSeconds)
{
	Super::TickSecondary(DeltaSeconds);
	if (PlayerEnvironmentTweakables::EnvInfoUpdateInPostPhysics.Get())
	{
		UpdateFloorProbes(DeltaSeconds);
	}
	if (PlayerAnimInstance != nullptr)
	{
		PlayerAnimInstance->SecondaryUpdate(DeltaSeconds);
	}
}

// The character's own clean-up comes first and Super last, while components, controller and game
// instance can still be reached.
void APlayerCharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Sounds->Stop();
	if (AAudioManager* AudioManager = AAudioManager::Get(this); IsValid(AudioManager) && !AudioManager->IsActorBeingDestroyed())
	{
		AudioManager->RemovePlayer(this);
	}
	if (IsValid(CachedController))
	{
		// Not a death: the controller counts only an event with damage.
		FCorvainDamageEvent LeaveEvent;
		LeaveEvent.Descriptor.DamageTypeClass = UCorvainDamageType::StaticClass();
		LeaveEvent.Descriptor.Damage = 0.f;
		CachedController->OnCharacterDeath(this, LeaveEvent);
	}
	StopRevivingAtEndPlay();
	LockOnComponent->OnPlayerLockOnStateChanged.RemoveDynamic(this, &APlayerCharacter::LockOnStateChanged);
	SetMeshResourceEnabled(false);
	EndTeleportStreamFocus(EStreamerFocusMode::Normal);
	// Only the authority destroys the teleporter; the other machines just drop their pointer.
	if (HasAuthority() && IsValid(TetherTeleporter))
	{
		TetherTeleporter->Destroy();
	}
	TetherTeleporter = nullptr;
	UnbindAtEndPlay();
	LogSummary();
	Super::EndPlay(EndPlayReason);
}

// Covers a reviver who leaves in the middle of a revive: without this the downed character would
// keep its progress and a pointer to a reviver that is gone.
void APlayerCharacter::StopRevivingAtEndPlay()
{
	APlayerCharacter* Revived = CharacterToRevive;
	if (bIsRevivingCharacter && IsValid(Revived))
	{
		Revived->bIsBeingRevived = false;
		Revived->ReviveProgress = 0.f;
		Revived->ReviveProgressRate = 0.f;
		Revived->BeingRevivedByCharacter = nullptr;
		// Sent after the fields are cleared, so a listener that reads the revived character finds
		// the revive already ended.
		Revived->OnDownedStateChanged.Broadcast(IsDownedState(Revived->DownedState), nullptr, false, 0.f);
	}
	// Separate from the block above, so this character's own state is cleared even when the
	// revived one is no longer valid.
	if (bIsRevivingCharacter)
	{
		bIsRevivingCharacter = false;
		CharacterToRevive = nullptr;
	}
}

// The game instance lives on across levels, and this object can linger until garbage collection.
// Bindings left there could still call into a character that has ended play.
void APlayerCharacter::UnbindAtEndPlay()
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->OnLevelReset.RemoveDynamic(this, &APlayerCharacter::LevelReset);
	}
	if (UZRNGameInstance* GameInstance = Cast<UZRNGameInstance>(GetWorld() != nullptr ? GetWorld()->GetGameInstance() : nullptr))
	{
		GameInstance->OnPhotoModeChanged.Remove(PhotoModeChangedHandle);
	}
	PhotoModeChangedHandle.Reset();
}

// ---- Engine hooks

void APlayerCharacter::NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal,
	FVector NormalImpulse, const FHitResult& Hit)
{
	Super::NotifyHit(MyComp, Other, OtherComp, bSelfMoved, HitLocation, HitNormal, NormalImpulse, Hit);
	if (bSelfMoved)
	{
		// Only hits from the character's own movement count. The normals are summed, not averaged:
		// walls with normals (1,0,0) and (0,1,0) give (1,1,0), and two opposite walls cancel to
		// zero, so the result is not a unit vector.
		MovementCollisionNormal += HitNormal;
	}
}

void APlayerCharacter::FellOutOfWorld(const UDamageType& DmgType)
{
	// The player is never destroyed by the world's floor: the fall is handled by whoever listens.
	if (bCinematicMode)
	{
		// During a cinematic the fall is not even announced, so listeners cannot react to it.
		return;
	}
	OnFellOutOfWorld.Broadcast(&DmgType);
}

void APlayerCharacter::OnAttachedActorsChanged()
{
	// Only raises a flag, so several attachments changing in one frame cost no more than one.
	bCustomDepthDirty = true;
}

void APlayerCharacter::Restart()
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const bool bFlyingInCinematic = bCinematicMode && Movement != nullptr && Movement->MovementMode == MOVE_Flying;
	// ACharacter's Restart puts the movement back into its default mode, which would end the
	// flying or the disabled movement. Both cases matter only while the console variable is on.
	if (PlayerConsoleVariables::CVarUseRestartFallingFix.GetValueOnGameThread() && (bFlyingInCinematic || bWaitingDisabledMovement))
	{
		// Keep the movement mode the cinematic or the level wait set.
		APawn::Restart();
		// Calling APawn's version directly skips the jump reset that ACharacter does in its own
		// Restart, so it is repeated here by hand.
		bPressedJump = false;
		JumpCurrentCount = 0;
		ResetJumpState();
		return;
	}
	Super::Restart();
}

void APlayerCharacter::DisableInput(APlayerController* PlayerController)
{
	if (IsValid(InputComponent))
	{
		// Clearing the stored values is not enough, because the handlers act on the last value
		// they were given. They are called with neutral input so that a stick or trigger held at
		// this moment does not stay in effect.
		InputComponent->ClearBindingValues();
		HandleMoveForwardAxis(0.f);
		HandleLookUpRateAxis(0.f);
		TriggerDataLeft.TriggerValue = 0.f;
		TriggerDataRight.TriggerValue = 0.f;
		UpdateFireTrigger(-1.f);
		UpdateAimTrigger(-1.f);
	}
	Super::DisableInput(PlayerController);
}

void APlayerCharacter::HUDMenuOpened(UClass* MenuClass)
{
	Super::HUDMenuOpened(MenuClass);
	TryAltFireToggleExit.Broadcast();
	// In single player a running hook shot and the environment scan flag are left as they are;
	// only the alt-fire exit above applies to both.
	if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		if (HookShotAbilityComponent->bIsHookShotting)
		{
			HookShotAbilityComponent->RequestStop(true, false);
		}
		bShouldEnvironmentScan = false;
	}
}
