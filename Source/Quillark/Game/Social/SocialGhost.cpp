/*
 * Stages a recorded death as a figure that players discover, follow to the place of death and then
 * loot or avenge. ChangeMode moves the ghost between its stages: the host decides on them in its
 * tick and publishes the stage along with the replay position and rate, and clients copy these in
 * theirs. A client starts hidden and gathers the replay's bytes before it shows anything.
 * SetReplay has to come before BeginPlay, where the host applies the replay. One mesh plays the
 * replay while a second marks the body until the chase ends.
 */
#include "Game/Social/SocialGhost.h"

#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/AssetManager.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Social/SocialGhostLabelExtendedData.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Net/UnrealNetwork.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

#define LOCTEXT_NAMESPACE "SocialGhost"

namespace
{
	const FName GhostMaterialTag(TEXT("GhostMaterial"));
	const FName SpineSocket(TEXT("SpineSocket3"));
	const FName ProjectorSocket(TEXT("robotSwivTop_jntSocket"));
	const FName ProjectorPositionParameter(TEXT("ProjectorPosition"));
	const FName ScanningProgressParameter(TEXT("ScanningProgress"));
	// A bit mask tested against the snapshot flags in TickChase, not a count: flags 2 and 3 both
	// contain it, flags 1 and 4 do not.
	constexpr uint8 GroundedFlag = 2;
}

ASocialGhost::ASocialGhost()
{
	PrimaryActorTick.bCanEverTick = true;
	bReplicates = true;
	// Distance does not cut a client off, so it keeps receiving the mode and the replay position
	// wherever its player stands.
	bAlwaysRelevant = true;

	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	Root->SetMobility(EComponentMobility::Movable);
	SetRootComponent(Root);

	MeshComponent = CreateDefaultSubobject<UPoseableMeshComponent>(TEXT("RootMesh"));
	MeshComponent->SetupAttachment(Root);
	DeathMeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("DeathMesh"));
	DeathMeshComponent->SetupAttachment(MeshComponent);
	// The death mesh takes its bones from the main mesh, so posing the main mesh poses both.
	DeathMeshComponent->SetMasterPoseComponent(MeshComponent);
	CorpseMeshComponent = CreateDefaultSubobject<UPoseableMeshComponent>(TEXT("CorpseMesh"));
	CorpseMeshComponent->SetupAttachment(Root);
	PlaybackComponent = CreateDefaultSubobject<USocialGhostPlaybackComponent>(TEXT("PlaybackComponent"));
	LockdownComponent = CreateDefaultSubobject<URoomLockdownControlComponent>(TEXT("LockdownComponent"));

	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	// The prompt, the minimap icon and the label hang on the spine socket, so they follow the
	// posed body and not just the actor's origin.
	Interactable->SetupAttachment(MeshComponent, SpineSocket);
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->SetupAttachment(Interactable);
	InteractCollision->InitSphereRadius(300.f);
	InteractCollision->SetCollisionProfileName(TEXT("OverlapOnlyPawn"), false);
	InteractCollision->SetCanEverAffectNavigation(false);
	InteractCollision->SetGenerateOverlapEvents(true);

	DiscoverableComponent = CreateDefaultSubobject<UDiscoverableComponent>(TEXT("Discoverable"));
	DiscoverableComponent->DiscoveryTitle = LOCTEXT("Discovery.Title", "Unknown suit signal");
	DiscoverableComponent->DiscoveryDescription = LOCTEXT("Discovery.Description", "Potential to trace last movements of suit.");
	DiscoverableComponent->DiscoveryTransient = true;

	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(MeshComponent, SpineSocket);
	MinimapObject->ObjectType = EMinimapObjectType::Ghost;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::UnknownUntilPlayerNear;
	MinimapObject->bIconIsStatic = false;

	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(MeshComponent, SpineSocket);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	// The details are edited in a local copy, so the flags count only once SetDetails hands them
	// back.
	FHUDDetailsData Details = HUDDetails->GetDetails();
	Details.bCanInteract = true;
	Details.bCanInteractSecondary = true;
	HUDDetails->SetDetails(Details);
	AmbientSoundComponent = CreateDefaultSubobject<UAkAmbientSoundComponent>(TEXT("AmbientSoundComponent"));
	AmbientSoundComponent->SetupAttachment(MeshComponent);
	LootComponent = CreateDefaultSubobject<ULootComponent>(TEXT("Loot"));
	LootComponent->SetupAttachment(Root);
	LootComponent->bSpawnLootOnDeath = false;
	LootComponent->bAdjustSpawnLocationEnabled = false;

	for (USceneComponent* Scene : {static_cast<USceneComponent*>(MeshComponent), static_cast<USceneComponent*>(DeathMeshComponent),
			 static_cast<USceneComponent*>(CorpseMeshComponent), static_cast<USceneComponent*>(Interactable), static_cast<USceneComponent*>(InteractCollision),
			 static_cast<USceneComponent*>(MinimapObject), static_cast<USceneComponent*>(HUDLabel), static_cast<USceneComponent*>(AmbientSoundComponent),
			 static_cast<USceneComponent*>(LootComponent)})
	{
		// FollowFigure shifts the actor every frame, so everything attached below the root has to
		// be movable as well.
		Scene->SetMobility(EComponentMobility::Movable);
	}

	TextAvenge = LOCTEXT("PromptAvenge", "Avenge Death");
	TextDismiss = LOCTEXT("PromptDismiss", "Ignore Avenging");
	TextLoot = LOCTEXT("PromptLoot", "Loot Corpse");
	TextAnalyze = LOCTEXT("PromptAnalyze", "Analyze");
	TextAvengeInProgress = LOCTEXT("PromptAvengeInProgress", "Finishing avenging to loot");
	TextDescription = LOCTEXT("PromptDescription",
		"Online ID - {Name}\nDied - {DayOfDeath}/{MonthOfDeath}/{YearOfDeath}\nCause - {CauseOfDeath}\n\nThe body of an unfortunate adventurer who succumbed to the planets hostile "
		"environment.");
	TextAnalyzeDescription = LOCTEXT("PromptAnalyzeDescription", "An ethereal presence bleeding through from another world.");
	TextAnalyzeTitle = LOCTEXT("PromptAnalyzeTitle", "Marova #{RandomNumber}");
	// GetCauseOfDeathDescription falls back to the Generic entry, so a cause without a text of its
	// own still gets one as long as this entry exists.
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Generic, LOCTEXT("CauseOfDeath_Generic", "Killed by an unknown source"));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Falling, LOCTEXT("CauseOfDeath_Falling", "Killed by a fall from an unreasonable height."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::SuitMalfunction, LOCTEXT("CauseOfDeath_SuitMalfunction", "Killed by a suit system malfunction."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Melee, LOCTEXT("CauseOfDeath_Melee", "Killed by close-range combat with hostile fauna."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Bullet, LOCTEXT("CauseOfDeath_Bullet", "Killed by ranged projectiles from hostile fauna."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Environment, LOCTEXT("CauseOfDeath_Environment", "Killed by by the planets hostile environment."));
}

void ASocialGhost::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ASocialGhost, ReplayPosition);
	DOREPLIFETIME(ASocialGhost, ReplayPlayRate);
	DOREPLIFETIME(ASocialGhost, ReplicatedMode);
	// Values with this condition go out only with the actor's first update, so the host has to
	// settle them before then; a later change does not reach clients that already have the ghost.
	// The replay's bytes are not in this list, only their length.
	DOREPLIFETIME_CONDITION(ASocialGhost, GhostNumber, COND_InitialOnly);
	DOREPLIFETIME_CONDITION(ASocialGhost, bHasZombie, COND_InitialOnly);
	DOREPLIFETIME_CONDITION(ASocialGhost, ReplayRootTransform, COND_InitialOnly);
	DOREPLIFETIME_CONDITION(ASocialGhost, AccountId, COND_InitialOnly);
	DOREPLIFETIME_CONDITION(ASocialGhost, Username, COND_InitialOnly);
	DOREPLIFETIME_CONDITION(ASocialGhost, ReplayDataLength, COND_InitialOnly);
	DOREPLIFETIME_CONDITION(ASocialGhost, TrapRandomIndex, COND_InitialOnly);
}

void ASocialGhost::SetReplay(const TArray<uint8>& Bytes, const FTransform& RootTransform, bool bPreview)
{
	ReplayData = Bytes;
	ReplayRootTransform = RootTransform;
	ReplayDataLength = static_cast<uint32>(Bytes.Num());
	// A preview plays at a fixed rate of 1 and does not complete the chase when it reaches the
	// end.
	bPreviewPlayback = bPreview;
}

// ---- Start and end.

void ASocialGhost::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Interactable->OnInteract.AddUniqueDynamic(this, &ASocialGhost::OnInteract);
	Interactable->OnSecondaryInteract.AddUniqueDynamic(this, &ASocialGhost::OnSecondaryInteract);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialGhost::HandleGetInteractArgs);
	CorpseMeshComponent->SetHiddenInGame(true);
	LabelExtendedData = NewObject<USocialGhostLabelExtendedData>(this);
	if (HasAuthority())
	{
		// Fetched here already because the zombie roll below needs it before BeginPlay; clients
		// get theirs in BeginPlay.
		SocialManager = UCorvainSocialManager::Get(this);
		// A roll of 0 gives 1. A roll of 32767 gives about 99999.002, cut to 99999, and the added
		// 1 would make it six digits, hence the cap.
		GhostNumber = FMath::Min(static_cast<int32>(FMath::Rand() * 3.0518205) + 1, 99999);
		USocialGhostManager* Manager = SocialManager != nullptr ? SocialManager->GetGhostManager() : nullptr;
		// Clients cannot tell a first ghost: the combined flag is what every machine shows.
		bHasZombie = Manager != nullptr && Manager->DetermineZombieSpawn() && !bFirstGhost;
	}
	LootComponent->OnSpawnLoot.AddUniqueDynamic(this, &ASocialGhost::HandleSpawnLootInternal);
}

void ASocialGhost::BeginPlay()
{
	Super::BeginPlay();
	SocialManager = UCorvainSocialManager::Get(this);
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &ASocialGhost::OnBiomeChanged);
	}
	URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (IsValid(Activation))
	{
		Activation->OnRoomActivated.AddUniqueDynamic(this, &ASocialGhost::OnRoomActivated);
	}
	// RoomIndex must be set by the time BeginPlay runs: the lockdown takes it here, and the
	// activation check at the end uses it too.
	LockdownComponent->SetRoomIndex(RoomIndex);
	LockdownComponent->InitializeRoom();
	if (HasAuthority())
	{
		// Drawn here, not on every machine, so all preload the one trap that may spring.
		TrapRandomIndex = PotentialTraps.Num() > 0 ? FMath::Rand() % PotentialTraps.Num() : -1;
		const int32 Forced = SocialGhostTweakables::ForceTrapIndex.Get();
		// A negative setting leaves the draw alone. With three traps, 2 forces the last one, while
		// 3 is out of range and means no trap.
		if (Forced >= 0)
		{
			TrapRandomIndex = Forced < PotentialTraps.Num() ? Forced : -1;
		}
	}
	FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
	if (!AvengeEnemyRoomSpawner.IsNull())
	{
		Streamable.RequestAsyncLoad(AvengeEnemyRoomSpawner.ToSoftObjectPath());
	}
	if (PotentialTraps.IsValidIndex(TrapRandomIndex) && !PotentialTraps[TrapRandomIndex].IsNull())
	{
		const TSoftClassPtr<ASocialGhostTrap> Trap = PotentialTraps[TrapRandomIndex];
		Streamable.RequestAsyncLoad(Trap.ToSoftObjectPath(), FStreamableDelegate::CreateUObject(this, &ASocialGhost::OnLoadedAsset, Trap));
	}
	if (GhostMaterial != nullptr)
	{
		// Both dynamic materials have to exist before SwapMaterialToGhost, which puts the first
		// one on the meshes.
		GhostDynamicMaterial = UMaterialInstanceDynamic::Create(GhostMaterial, this);
	}
	if (GhostPropMaterial != nullptr)
	{
		GhostPropDynamicMaterial = UMaterialInstanceDynamic::Create(GhostPropMaterial, this);
	}
	// Collected once, so that both material swaps walk the same components in the same order.
	GetComponents<UPrimitiveComponent>(SwappedMaterialComponents);
	SwapMaterialToGhost();
	if (HasAuthority())
	{
		TryApplyReplayData();
	}
	else
	{
		// A client stays hidden in this mode until Tick finds the replay complete and decoded.
		ChangeMode(ESocialGhostMode::Replicating);
	}
	// The room may have become active before this ghost subscribed, in which case no event will
	// come for it. This runs after the replay was applied, because the check looks at where the
	// meshes stand.
	if (IsValid(Activation) && Activation->IsRoomActive(RoomIndex))
	{
		ValidatePlacement();
	}
}

void ASocialGhost::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (IsValid(Activation))
	{
		Activation->OnRoomActivated.RemoveDynamic(this, &ASocialGhost::OnRoomActivated);
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeChanged.RemoveDynamic(this, &ASocialGhost::OnBiomeChanged);
	}
	if (ZombieLoadHandle.IsValid())
	{
		// A load still under way must not call back into a ghost that has ended.
		ZombieLoadHandle->CancelHandle();
		ZombieLoadHandle.Reset();
	}
	// The zombie is an actor of its own and would otherwise outlive the ghost it belongs to.
	if (IsValid(ZombieCorpse))
	{
		ZombieCorpse->Destroy();
	}
	Super::EndPlay(EndPlayReason);
}

void ASocialGhost::OnBiomeChanged(EBiome NewBiome)
{
	if (HasAuthority())
	{
		// Only the authority destroys the ghost; replication then removes it from the clients.
		Destroy();
	}
}

void ASocialGhost::OnRoomActivated(int32 InRoomIndex, ERoomActivationEventType ActivationEventType)
{
	if (InRoomIndex == RoomIndex)
	{
		ValidatePlacement();
	}
}

void ASocialGhost::OnLoadedAsset(TSoftClassPtr<ASocialGhostTrap> Asset)
{
	LazyLoadedClasses.Add(Asset.Get());
}

// ---- Modes.

void ASocialGhost::ChangeMode(ESocialGhostMode NewMode)
{
	const ESocialGhostMode OldMode = Mode;
	// Leaving a mode is undone before the new one is entered, so that an entry such as Complete
	// can switch interactions off again after this switched them on.
	if (OldMode == ESocialGhostMode::WaitingForAvengeEnemyKilled)
	{
		SetLocalInteractionsEnabled(true);
		LockdownComponent->SetAutoLockdown(false);
		LockdownComponent->Deactivate();
	}
	// Listeners run while Mode still holds the old value, and so does the mode entry below. They
	// must not call ChangeMode themselves: the outer call would go on and overwrite their mode
	// with its own.
	OnModeChanged.Broadcast(OldMode, NewMode);
	ApplyModeEntry(NewMode);
	Mode = NewMode;
	if (HasAuthority())
	{
		ReplicatedMode = NewMode;
		// Asks for an early network update instead of waiting for the next regular one.
		ForceNetUpdate();
	}
	LogMode(OldMode, NewMode);
	// The label is refreshed last, when Mode already has its new value.
	HUDLabel->UpdateWidget();
}

void ASocialGhost::LogMode(ESocialGhostMode OldMode, ESocialGhostMode NewMode) const
{
	const UEnum* Modes = StaticEnum<ESocialGhostMode>();
	UE_LOG(LogQuillark, Log, TEXT("Ghost %s: %s -> %s"), *GetName(), *Modes->GetNameStringByValue(static_cast<int64>(OldMode)),
		*Modes->GetNameStringByValue(static_cast<int64>(NewMode)));
}

void ASocialGhost::ShowFigure()
{
	SetActorHiddenInGame(false);
	// With a zombie the separate corpse mesh stays hidden, since the body will be the zombie's.
	CorpseMeshComponent->SetHiddenInGame(HasZombie());
}

void ASocialGhost::ApplyModeEntry(ESocialGhostMode NewMode)
{
	// Runs on every machine. A client can miss modes the host passed through quickly, so an entry
	// should set what its mode needs and not count on the one before it.
	switch (NewMode)
	{
	case ESocialGhostMode::Unset:
		break;
	case ESocialGhostMode::Replicating:
		SetActorHiddenInGame(true);
		break;
	case ESocialGhostMode::WaitingForAnalyze:
		ShowFigure();
		break;
	case ESocialGhostMode::Chasing:
		ShowFigure();
		// The figure starts at the beginning of the replay and at rest; TickChase then brings the
		// rate up when a player comes close.
		CurrentPlayRate = 0.f;
		ReplayPosition = 0.f;
		ReplayPlayRate = 0.f;
		SetLocalInteractionsEnabled(false);
		ChaseStartTime = UGameplayStatics::GetTimeSeconds(this);
		if (USocialGhostManager* Manager = SocialManager != nullptr ? SocialManager->GetGhostManager() : nullptr)
		{
			Manager->MarkGhostAsSeen(CorpseId);
		}
		break;
	case ESocialGhostMode::WaitingForAvengeChoice:
	case ESocialGhostMode::WaitingForLoot:
		// The chase figure has reached its end and now serves as the body, so it gets its own
		// materials back and the separate corpse mesh goes.
		SwapMaterialToNormal();
		CorpseMeshComponent->SetHiddenInGame(true);
		SetLocalInteractionsEnabled(true);
		break;
	case ESocialGhostMode::WaitingForZombieKilled:
		MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::NeverVisible;
		SetLocalInteractionsEnabled(false);
		// The second argument hides the attached components too, among them the death mesh.
		MeshComponent->SetHiddenInGame(true, true);
		PlaybackComponent->Stop();
		DiscoverableComponent->SetManualDiscoveryActive(true);
		break;
	case ESocialGhostMode::ZombieKilled:
		TakeOverZombieBody();
		SetLocalInteractionsEnabled(true);
		break;
	case ESocialGhostMode::WaitingForAvengeEnemyKilled:
		SetLocalInteractionsEnabled(false);
		// The lockdown lasts as long as this mode: ChangeMode switches it off again on the way
		// out.
		LockdownComponent->SetAutoLockdown(true);
		break;
	case ESocialGhostMode::Disappeared:
		Disappear();
		if (HasZombie())
		{
			PlaybackComponent->Stop();
		}
		break;
	case ESocialGhostMode::Complete:
		SetLocalInteractionsEnabled(false);
		MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::NeverVisible;
		break;
	}
}

void ASocialGhost::TakeOverZombieBody()
{
	// Without a zombie body to copy, the figure keeps its place and pose.
	if (!IsValid(ZombieCorpse) || ZombieCorpse->GetMesh() == nullptr)
	{
		return;
	}
	USkeletalMeshComponent* ZombieMesh = ZombieCorpse->GetMesh();
	const FTransform Body = ZombieMesh->GetComponentTransform();
	SetActorTransform(Body);
	// Moving the actor alone is not enough: both meshes can have an offset from the root, so each
	// is set to the body's world transform directly.
	CorpseMeshComponent->SetWorldTransform(Body);
	MeshComponent->SetWorldTransform(Body);
	CorpseMeshComponent->SetHiddenInGame(false);
	PlaybackComponent->SetMeshPose(PlaybackComponent->SourceMesh, static_cast<float>(PlaybackComponent->GetReplay().GetLength()), true, false);
	if (PlaybackComponent->SourceMesh != nullptr)
	{
		PlaybackComponent->SourceMesh->SetWorldTransform(Body);
	}
	// Playback stops ticking before the zombie's pose is copied, so that no later frame poses the
	// meshes from the replay again. Tick skips FollowFigure in this mode as well.
	PlaybackComponent->SetComponentTickEnabled(false);
	MeshComponent->CopyPoseFromSkeletalComponent(ZombieMesh);
	CorpseMeshComponent->CopyPoseFromSkeletalComponent(ZombieMesh);
}

void ASocialGhost::SetLocalInteractionsEnabled(bool bEnabled)
{
	Interactable->SetLocalInteractionsEnabled(bEnabled);
}

void ASocialGhost::CompleteChase()
{
	UE_LOG(LogQuillark, Log, TEXT("Ghost %s: chase complete after %.1f s"), *GetName(), UGameplayStatics::GetTimeSeconds(this) - ChaseStartTime);
	// A zombie takes precedence: its ghost goes to the fight and no avenge roll is made.
	if (HasZombie())
	{
		ChangeMode(ESocialGhostMode::WaitingForZombieKilled);
		return;
	}
	const float Roll = FMath::FRand();
	// With a probability of 0.3, a roll of 0.25 offers the avenge choice and a roll of 0.6 goes
	// straight to looting.
	ChangeMode(SocialGhostTweakables::AvengeProbability.Get() >= Roll ? ESocialGhostMode::WaitingForAvengeChoice : ESocialGhostMode::WaitingForLoot);
}

// ---- The frame.

void ASocialGhost::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const bool bServer = HasAuthority();
	if (!bServer && Mode == ESocialGhostMode::Replicating)
	{
		// Until the whole replay has arrived, a client's frame does nothing but fetch more of it.
		if (!IsFullyReplicated())
		{
			TickChunkTransfer();
			return;
		}
		// Bytes that do not decode leave the ghost unshown: they are tried once.
		if (!bReplayDecodeTried)
		{
			bReplayDecodeTried = true;
			TryApplyReplayData();
		}
	}
	// A replay that did not decode leaves a client's ghost waiting, whatever the host's mode.
	const bool bClientHoldsReplay = bServer || Mode != ESocialGhostMode::Replicating || !PlaybackComponent->GetReplay().Snapshots.IsEmpty();
	// Compared every frame, not handled as an event, so a client that spent time gathering bytes
	// catches up with whatever mode the host has reached by then.
	if (!bServer && bClientHoldsReplay && ReplicatedMode != Mode)
	{
		ChangeMode(ReplicatedMode);
	}
	if (Mode != ESocialGhostMode::ZombieKilled)
	{
		FollowFigure();
	}
	if (bServer)
	{
		TickServer(DeltaSeconds);
	}
	else
	{
		TickClient(DeltaSeconds);
	}
	TickPresence();
	TickScanLook();
	// The description can be on screen before the name is known, so the label is rebuilt each
	// frame until it has one.
	if (bLabelShowsDescription && !bLabelHasName)
	{
		HUDLabel->UpdateWidget();
	}
}

void ASocialGhost::FollowFigure()
{
	// The corpse mesh hangs on the root and would be dragged along, so its world place is saved
	// and put back. Without rotation or scale: actor at 100, mesh 30 ahead, corpse at 500. The
	// actor moves to 130, the mesh's offset becomes 0 and the corpse returns to 500.
	const FVector Body = CorpseMeshComponent->GetComponentLocation();
	SetActorLocation(MeshComponent->GetComponentLocation());
	MeshComponent->SetRelativeLocation(FVector::ZeroVector);
	CorpseMeshComponent->SetWorldLocation(Body);
}

void ASocialGhost::TickServer(float DeltaSeconds)
{
	// The zombie waits until the room's level is loaded and visible; clearing the flag makes this
	// a single request.
	if (HasZombie() && bZombieLoadPending && IsContainingLevelLoaded())
	{
		bZombieLoadPending = false;
		if (ZombieLoadHandle.IsValid())
		{
			ZombieLoadHandle->CancelHandle();
		}
		RequestZombieLoad();
	}
	if (Mode == ESocialGhostMode::WaitingForAnalyze && DiscoverableComponent->IsDiscovered())
	{
		// The chase begins in this same frame, because the test below already sees the new mode.
		ChangeMode(ESocialGhostMode::Chasing);
	}
	// False means the ghost has just disappeared, so its position and rate are no longer
	// published.
	if (Mode == ESocialGhostMode::Chasing && !TickChase(DeltaSeconds))
	{
		return;
	}
	// Clients work out the figure's place between updates from this pair.
	ReplayPosition = PlaybackComponent->GetPosition();
	ReplayPlayRate = PlaybackComponent->PlayRate;
}

bool ASocialGhost::TickChase(float DeltaSeconds)
{
	const float MaxRate = SocialGhostTweakables::MaxPlaybackRate.Get();
	const FVector Figure = GetGhostLocation();
	if (const APlayerCharacter* Closest = UCorvainGameplayStatics::GetClosestPlayerCharacter(this, Figure))
	{
		const float Distance = FVector::Dist(Closest->GetActorLocation(), Figure);
		// Between the two radii the target keeps its last value, so a player at the edge does not
		// make the figure stutter. With radii of 500 and 1000, a figure set running at 400 still
		// runs at 900 and is told to stop beyond 1000.
		if (Distance < SocialGhostTweakables::SpeedUpRadius.Get())
		{
			TargetPlayRate = MaxRate;
		}
		else if (Distance > SocialGhostTweakables::SlowDownRadius.Get())
		{
			TargetPlayRate = 0.f;
		}
	}
	// The recorded player was off the ground: the figure does not hang in the air.
	if ((PlaybackComponent->GetCurrentSnapshotFlags() & GroundedFlag) == 0)
	{
		TargetPlayRate = MaxRate;
	}
	// The rate glides towards its target instead of jumping, so the figure slows down before it
	// stands.
	CurrentPlayRate = bPreviewPlayback ? 1.f : FMath::FInterpTo(CurrentPlayRate, TargetPlayRate, DeltaSeconds, SocialGhostTweakables::SpeedChangeInterpSpeed.Get());
	MaxPlayRateReached = FMath::Max(MaxPlayRateReached, CurrentPlayRate);
	PlaybackComponent->SetPlayRate(CurrentPlayRate);
	if (CurrentPlayRate >= 0.001f)
	{
		// Movement of any real size restarts the grace period, so only an unbroken stop counts.
		StoppedTime = 0.f;
	}
	else if (MaxPlayRateReached > 0.5f)
	{
		// Time counts only once the rate has exceeded 0.5, so a figure that has not yet got going
		// does not vanish while it waits for a player.
		StoppedTime += DeltaSeconds;
		if (StoppedTime > SocialGhostTweakables::DisappearGracePeriod.Get() && SocialGhostTweakables::DisappearEnabled.Get())
		{
			ChangeMode(ESocialGhostMode::Disappeared);
			FString World;
			FString Level;
			FString LevelPosition;
			GetPositionAttributes(nullptr, -1, World, Level, LevelPosition);
			SendAnalyticsEvent(TEXT("social_ghost_disappear"), TEXT("corpse_id"), CorpseId, TEXT("{}:world_pos"), World, TEXT("level"), Level,
				TEXT("{}:level_pos"), LevelPosition);
			return false;
		}
	}
	if (PlaybackComponent->IsComplete() && !bPreviewPlayback)
	{
		CompleteChase();
	}
	return true;
}

void ASocialGhost::TickClient(float DeltaSeconds)
{
	if (Mode == ESocialGhostMode::WaitingForAnalyze && DiscoverableComponent->IsDiscovered())
	{
		// The client closes the prompt as soon as it sees the discovery itself, without waiting
		// for the host's change to Chasing.
		SetLocalInteractionsEnabled(false);
	}
	// The client's own rate stays 0: it steers towards where the host's figure should be now.
	const float Length = static_cast<float>(PlaybackComponent->GetReplay().GetLength());
	// With position 10, rate 1.5 and 0.2 seconds since the update, the estimate is 10.3. A figure
	// at 10.1 covers half the gap and lands on 10.2, which spreads a correction over several
	// frames.
	const float Estimate = ReplayPosition + ReplayPlayRate * ClientTimeSincePositionUpdate;
	const float Current = PlaybackComponent->GetPosition();
	PlaybackComponent->Position = FMath::Clamp(Current + (Estimate - Current) * 0.5f, 0.f, Length);
	ClientTimeSincePositionUpdate += DeltaSeconds;
}

void ASocialGhost::OnRep_ReplayPosition()
{
	// This is called when the position changes. While the host's figure stands still the timer
	// runs on, but a rate of 0 keeps the estimate in place.
	ClientTimeSincePositionUpdate = 0.f;
}

void ASocialGhost::TickPresence()
{
	if (Mode != ESocialGhostMode::WaitingForAnalyze || SocialManager == nullptr || UGameplayStatics::GetGameState(this) == nullptr)
	{
		return;
	}
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (!IsValid(Activation) || !SocialManager->IsLevelReady())
	{
		return;
	}
	if (SocialManager->GetRoomId(Activation->GetLocalPlayerRoom()) != PlaybackComponent->GetReplay().RoomId)
	{
		// Leaving the room rearms the notification, so coming back announces the ghost again while
		// it still waits to be analyzed.
		bPresenceNotified = false;
		return;
	}
	if (!bPresenceNotified)
	{
		ACorvainHUD::HUDShowNotificationByClass(this, PresenceNotification);
		OnPlayerNotified.Broadcast();
		bPresenceNotified = true;
	}
}

void ASocialGhost::TickScanLook()
{
	if (!IsValid(GhostDynamicMaterial) || !IsValid(GhostPropDynamicMaterial))
	{
		return;
	}
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (Player == nullptr || Player->GetMesh() == nullptr)
	{
		return;
	}
	// The projector belongs to this machine's own player, so the scan effect is aimed separately
	// on each screen.
	const FVector Projector = Player->GetMesh()->GetSocketLocation(ProjectorSocket);
	const float Progress = DiscoverableComponent->GetDiscoveryProgress();
	for (UMaterialInstanceDynamic* Material : {GhostDynamicMaterial, GhostPropDynamicMaterial})
	{
		Material->SetVectorParameterValue(ProjectorPositionParameter, FLinearColor(Projector.X, Projector.Y, Projector.Z, 1.f));
		Material->SetScalarParameterValue(ScanningProgressParameter, Progress);
	}
}

// ---- Placement and looks.

void ASocialGhost::ValidatePlacement()
{
	if (bPlacementValidated || !HasAuthority())
	{
		return;
	}
	// Set before the outcome is known, so the check runs once even when BeginPlay and a room
	// activation both ask for it, or when there is no manager.
	bPlacementValidated = true;
	USocialGhostManager* Manager = SocialManager != nullptr ? SocialManager->GetGhostManager() : nullptr;
	if (Manager == nullptr)
	{
		return;
	}
	// Both ends of the replay have to suit; one bad end removes the ghost.
	if (Manager->IsDeathLocationSuitableForGhost(CalculateSpawnTransform(), false, 0.f) && Manager->IsDeathLocationSuitableForGhost(CalculateDeathTransform(), false, 0.f))
	{
		return;
	}
	UE_LOG(LogQuillark, Log, TEXT("Ghost %s: its start or end is no place for a ghost; removed"), *GetName());
	// The manager is told while the ghost still exists, before Destroy.
	Manager->NotifyGhostInvalidPlacement(this);
	Destroy();
}

void ASocialGhost::SwapMaterialToGhost()
{
	// The originals go into one flat list in walking order: a mesh with two slots and then one
	// with a single slot fill entries 0, 1 and 2. A second call without a swap back would store
	// the ghost material as the original.
	PreSwapMaterials.Reset();
	for (UPrimitiveComponent* Primitive : SwappedMaterialComponents)
	{
		UMeshComponent* Mesh = Cast<UMeshComponent>(Primitive);
		if (Mesh == nullptr || !Mesh->ComponentHasTag(GhostMaterialTag))
		{
			continue;
		}
		for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
		{
			PreSwapMaterials.Add(Mesh->GetMaterial(Slot));
			Mesh->SetMaterial(Slot, GhostDynamicMaterial);
		}
	}
	PlaybackComponent->SetAttachedMeshesVisible(true);
}

void ASocialGhost::SwapMaterialToNormal()
{
	// Runs through the saved list in the order SwapMaterialToGhost filled it, so neither the
	// tagged meshes nor their slot counts may change in between. The list is kept, and a repeated
	// call sets the same materials again.
	int32 Saved = 0;
	for (UPrimitiveComponent* Primitive : SwappedMaterialComponents)
	{
		UMeshComponent* Mesh = Cast<UMeshComponent>(Primitive);
		if (Mesh == nullptr || !Mesh->ComponentHasTag(GhostMaterialTag))
		{
			continue;
		}
		for (int32 Slot = 0; Slot < Mesh->GetNumMaterials() && PreSwapMaterials.IsValidIndex(Saved); ++Slot)
		{
			Mesh->SetMaterial(Slot, PreSwapMaterials[Saved++]);
		}
	}
	PlaybackComponent->SetAttachedMeshesVisible(false);
}

// ---- Queries.

FVector ASocialGhost::GetGhostLocation() const
{
	return MeshComponent->GetComponentLocation();
}

FVector ASocialGhost::GetVisualLookAtLocation() const
{
	// While the ghost waits for a scan the view aims at the actor plus its own offset; after that,
	// 100 units above the mesh.
	if (Mode == ESocialGhostMode::WaitingForAnalyze)
	{
		return GetActorLocation() + ScanOffset;
	}
	return MeshComponent->GetComponentLocation() + FVector(0.f, 0.f, 100.f);
}

FTransform ASocialGhost::CalculateSpawnTransform() const
{
	const UPoseableMeshComponent* Source = PlaybackComponent->SourceMesh;
	return Source != nullptr ? Source->GetComponentTransform() : MeshComponent->GetComponentTransform();
}

FTransform ASocialGhost::CalculateDeathTransform() const
{
	// This stays at the place of death during the chase, because FollowFigure restores the corpse
	// mesh after each move.
	return CorpseMeshComponent->GetComponentTransform();
}

ULevel* ASocialGhost::GetContainingLevel(bool bUnused) const
{
	if (UGameplayStatics::GetGameState(this) == nullptr || RoomIndex < 0)
	{
		return nullptr;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ALevelGenRoomStreamingActor* Room = Map != nullptr ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	if (Room == nullptr || Room->GetAllLevels().IsEmpty())
	{
		return nullptr;
	}
	// The room's first chunk stands for the whole room; the other levels are not looked at.
	const FLevelChunk& First = Room->GetAllLevels()[0];
	return First.FullLevel != nullptr ? First.FullLevel->GetLoadedLevel() : nullptr;
}

bool ASocialGhost::IsContainingLevelLoaded() const
{
	const ULevel* Level = GetContainingLevel();
	// A level that is loaded but not yet visible does not count, which keeps the zombie request
	// waiting.
	return IsValid(Level) && Level->GetWorld() != nullptr && Level->bIsVisible;
}

FText ASocialGhost::GetCauseOfDeathDescription(ESocialGhostCauseOfDeath Cause) const
{
	if (const FText* Text = TextCauseOfDeath.Find(Cause))
	{
		return *Text;
	}
	const FText* Generic = TextCauseOfDeath.Find(ESocialGhostCauseOfDeath::Generic);
	return Generic != nullptr ? *Generic : FText::GetEmpty();
}

#undef LOCTEXT_NAMESPACE
