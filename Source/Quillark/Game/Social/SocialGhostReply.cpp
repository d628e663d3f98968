/*
 * Puts a recorded death on show as a still body and answers an interaction with loot or an enemy
 * wave. The replay bytes come in through SetReplay on the host and through replication on a
 * client, and both paths end in TryApplyReplayData, which decodes them into the playback
 * component. From then on the room check, the label's date and cause, and the weapon drop read the
 * decoded replay there. A fight leaves through a spawner owned by this actor and comes back
 * through OnEnemySpawned. Bytes set after BeginPlay on the host need their own call to
 * TryApplyReplayData.
 */
#include "Game/Social/SocialGhostReply.h"

#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainSaveGame.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleInfo.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostLabelExtendedData.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "GameFramework/Controller.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

// Namespace and key together identify a text for translation, so changing either detaches it from
// its existing translations.
#define LOCTEXT_NAMESPACE "SocialGhostReply"

namespace
{
	// Meshes carrying this component tag get the corpse material; others keep their own.
	const FName CorpseMaterialTag(TEXT("GhostMaterial"));
	const FName ReplySpineSocket(TEXT("SpineSocket3"));

	// Leaves out thousands separators and pads with zeros: 42 with five digits gives 00042, while
	// the year 2024 with one digit stays 2024 and not 2,024.
	FText ReplyNumberText(int32 Value, int32 MinimumDigits)
	{
		FNumberFormattingOptions Options;
		Options.SetUseGrouping(false).SetMinimumIntegralDigits(MinimumDigits);
		return FText::AsNumber(Value, &Options);
	}
}

ASocialGhostReply::ASocialGhostReply()
{
	PrimaryActorTick.bCanEverTick = true;
	bReplicates = true;
	ReplyData.CorpseID = -1;
	ReplyData.Slot = 255;

	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	SetRootComponent(Root);
	MeshComponent = CreateDefaultSubobject<UPoseableMeshComponent>(TEXT("RootMesh"));
	MeshComponent->SetupAttachment(Root);
	DeathMeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("DeathMesh"));
	DeathMeshComponent->SetupAttachment(MeshComponent);
	// The death mesh takes its bone transforms from MeshComponent, so posing that one moves both.
	DeathMeshComponent->SetMasterPoseComponent(MeshComponent);
	CorpseMeshComponent = CreateDefaultSubobject<UPoseableMeshComponent>(TEXT("CorpseMesh"));
	CorpseMeshComponent->SetupAttachment(Root);
	PlaybackComponent = CreateDefaultSubobject<USocialGhostPlaybackComponent>(TEXT("PlaybackComponent"));
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	// Attached to a spine socket rather than the root, so that the trigger, like the icon and
	// label below, sits on the posed body and not at the actor's origin.
	Interactable->SetupAttachment(MeshComponent, ReplySpineSocket);
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->SetupAttachment(Interactable);
	InteractCollision->InitSphereRadius(300.f);
	InteractCollision->SetCollisionProfileName(TEXT("OverlapOnlyPawn"), false);
	InteractCollision->SetCanEverAffectNavigation(false);
	InteractCollision->SetGenerateOverlapEvents(true);
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(MeshComponent, ReplySpineSocket);
	MinimapObject->ObjectType = EMinimapObjectType::Ghost;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::UnknownUntilPlayerNear;
	MinimapObject->bIconIsStatic = false;
	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(MeshComponent, ReplySpineSocket);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	// Edits a copy and writes it back, which keeps the component's other details at their
	// defaults.
	FHUDDetailsData Details = HUDDetails->GetDetails();
	Details.bCanInteract = true;
	Details.bCanInteractSecondary = false;
	HUDDetails->SetDetails(Details);
	for (USceneComponent* Scene : TArray<USceneComponent*>{Root, MeshComponent, DeathMeshComponent, CorpseMeshComponent, Interactable, InteractCollision, MinimapObject, HUDLabel})
	{
		Scene->SetMobility(EComponentMobility::Movable);
	}

	// The ghost's texts, under this class's namespace.
	TextAvenge = LOCTEXT("PromptAvenge", "Avenge Death");
	TextDismiss = LOCTEXT("PromptDismiss", "Ignore Avenging");
	TextLoot = LOCTEXT("PromptLoot", "Loot Corpse");
	TextAnalyze = LOCTEXT("PromptAnalyze", "Analyze");
	TextAvengeInProgress = LOCTEXT("PromptAvengeInProgress", "Finishing avenging to loot");
	TextDescription = LOCTEXT("PromptDescription",
		"The body of an unfortunate adventurer who succumbed to the planets hostile environment.\n\nOnline ID - {Name}\nDied - {DayOfDeath}/{MonthOfDeath}/{YearOfDeath}\n\n"
		"{CauseOfDeath}");
	TextAnalyzeDescription = LOCTEXT("PromptAnalyzeDescription", "An ethereal presence bleeding through from another world.");
	TextAnalyzeTitle = LOCTEXT("PromptAnalyzeTitle", "Marova #{RandomNumber}");
	// Defaults only: a Blueprint subclass can replace the entries, and GetCauseOfDeathDescription
	// copes with missing ones.
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Generic, LOCTEXT("CauseOfDeath_Generic", "Killed by an unknown source"));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Falling, LOCTEXT("CauseOfDeath_Falling", "Killed by a fall from an unreasonable height."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::SuitMalfunction, LOCTEXT("CauseOfDeath_SuitMalfunction", "Killed by a suit system malfunction."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Melee, LOCTEXT("CauseOfDeath_Melee", "Killed by close-range combat with hostile fauna."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Bullet, LOCTEXT("CauseOfDeath_Bullet", "Killed by ranged projectiles from hostile fauna."));
	TextCauseOfDeath.Add(ESocialGhostCauseOfDeath::Environment, LOCTEXT("CauseOfDeath_Environment", "Killed by by the planets hostile environment."));
}

void ASocialGhostReply::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ASocialGhostReply, GhostNumber);
	DOREPLIFETIME(ASocialGhostReply, ReplayRootTransform);
	DOREPLIFETIME(ASocialGhostReply, AccountId);
	DOREPLIFETIME(ASocialGhostReply, Completed);
	DOREPLIFETIME(ASocialGhostReply, ReplyData);
	// The bytes can be large, so they go out once, with the actor's first replication to a
	// connection. Changing them afterwards does not reach a client that already has the actor.
	DOREPLIFETIME_CONDITION(ASocialGhostReply, ReplayData, COND_InitialOnly);
}

// Only stores the values. Called before BeginPlay, the pose follows from there; called later, it
// changes nothing on screen until TryApplyReplayData runs.
void ASocialGhostReply::SetReplay(const TArray<uint8>& Bytes, const FTransform& RootTransform, bool bFlag)
{
	ReplayData = Bytes;
	ReplayRootTransform = RootTransform;
	bReplayFlag = bFlag;
}

// ---- Start and end.

void ASocialGhostReply::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Interactable->OnInteract.AddUniqueDynamic(this, &ASocialGhostReply::OnInteract);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialGhostReply::HandleGetInteractArgs);
	CorpseMeshComponent->SetHiddenInGame(true);
	// Made before any label request can come in, because HandleGetInteractArgs writes to it
	// without a null check.
	LabelExtendedData = NewObject<USocialGhostLabelExtendedData>(this);
	// Drawn everywhere; a client then takes the host's number.
	GhostNumber = FMath::Min(static_cast<int32>(FMath::Rand() * 3.0518205) + 1, 99999);
}

void ASocialGhostReply::BeginPlay()
{
	Super::BeginPlay();
	SocialManager = UCorvainSocialManager::Get(this);
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &ASocialGhostReply::OnBiomeChanged);
	}
	// Loads ahead without a callback. SpawnEnemy reads the class with Get and does nothing while
	// it is still null, so the load has to finish before the interaction.
	if (!AvengeEnemyRoomSpawner.IsNull())
	{
		UAssetManager::GetStreamableManager().RequestAsyncLoad(AvengeEnemyRoomSpawner.ToSoftObjectPath());
	}
	// The component list must be filled before the swap, which walks it.
	GetComponents<UPrimitiveComponent>(SwappedMaterialComponents);
	SwapMaterialToDecomposed();
	TryApplyReplayData();
}

void ASocialGhostReply::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeChanged.RemoveDynamic(this, &ASocialGhostReply::OnBiomeChanged);
	}
	Super::EndPlay(EndPlayReason);
}

void ASocialGhostReply::OnBiomeChanged(EBiome NewBiome)
{
	if (HasAuthority())
	{
		// Only the host destroys the actor; the replicated destruction then removes it from the
		// clients.
		Destroy();
	}
}

void ASocialGhostReply::OnLoadedAsset(TSoftClassPtr<AActor> Asset)
{
	LazyLoadedClasses.Add(Asset.Get());
}

void ASocialGhostReply::SwapMaterialToDecomposed()
{
	PreSwapMaterials.Reset();
	for (UPrimitiveComponent* Primitive : SwappedMaterialComponents)
	{
		UMeshComponent* Mesh = Cast<UMeshComponent>(Primitive);
		if (Mesh == nullptr || !Mesh->ComponentHasTag(CorpseMaterialTag))
		{
			continue;
		}
		for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
		{
			// Originals are stored in one flat list, by component and then by slot: meshes with
			// two and three slots fill indices 0-1 and 2-4. The list is rebuilt on each call, so a
			// second call would record the corpse material as the original.
			PreSwapMaterials.Add(Mesh->GetMaterial(Slot));
			Mesh->SetMaterial(Slot, CorpseMaterial);
		}
	}
	PlaybackComponent->SetAttachedMeshesVisible(true);
}

// ---- The replay.

void ASocialGhostReply::TryApplyReplayData()
{
	// Empty covers both a reply whose bytes have not arrived and one whose oversized bytes were
	// dropped by OnRep_ReplayData.
	if (ReplayData.IsEmpty())
	{
		return;
	}
	FSocialGhostReplay Replay;
	if (!Replay.SetSerializedData(ReplayData))
	{
		return;
	}
	PlaybackComponent->SetReplay(Replay, ReplayRootTransform);
	// Never played: the figure keeps its first frame and the body lies as it ended.
	PlaybackComponent->SetPlayRate(0.f);
	PlaybackComponent->SetLooping(false);
	// The replay's length is taken as the time to sample, which selects the last moment of the
	// recording for the body.
	PlaybackComponent->SetMeshPose(CorpseMeshComponent, static_cast<float>(PlaybackComponent->GetReplay().GetLength()), false, true);
}

void ASocialGhostReply::OnRep_ReplayData()
{
	// A host may send no more than any replay could need.
	if (ReplayData.Num() > MaxReplayDataLength)
	{
		// The limit is 1024 * 1024 = 1048576 bytes; exactly that many is still accepted. The log
		// is rate limited so that repeated refusals cannot flood it.
		UE_LOG_RATE_LIMITED(OversizedReplayWarning, UGameplayStatics::GetRealTimeSeconds(this), LogQuillark, TEXT("Ghost reply %s: refused a replay of %d bytes from the host"),
			*GetName(), ReplayData.Num());
		// Emptied rather than just skipped, because BeginPlay may still be ahead and would
		// otherwise decode these bytes.
		ReplayData.Reset();
		return;
	}
	// The first replication arrives before BeginPlay, when the materials and manager are not set
	// up yet. BeginPlay applies the bytes in that case, so nothing is lost by waiting.
	if (HasActorBegunPlay())
	{
		TryApplyReplayData();
	}
}

void ASocialGhostReply::OnRep_ReplayPosition()
{
	TimeSincePositionUpdate = 0.f;
}

// ---- The frame.

void ASocialGhostReply::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	TimeSincePositionUpdate += DeltaSeconds;
	// Completed is replicated, so once the host sets it the presence check stops on the clients as
	// well.
	if (!Completed)
	{
		TickPresence();
	}
	// Both flags are set by FillInteractDescription, so no refresh happens before a description
	// has been built once.
	if (bLabelShowsDescription && !bLabelHasName)
	{
		HUDLabel->UpdateWidget();
	}
}

void ASocialGhostReply::TickPresence()
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	// Rooms cannot be compared until the level is ready. The notified flag is left alone here, so
	// a pause in readiness does not cause a second notice.
	if (SocialManager == nullptr || !IsValid(Activation) || !SocialManager->IsLevelReady())
	{
		return;
	}
	if (SocialManager->GetRoomId(Activation->GetLocalPlayerRoom()) != PlaybackComponent->GetReplay().RoomId)
	{
		// Leaving the room rearms the notice: it shows once per visit, not once per actor.
		bPresenceNotified = false;
		return;
	}
	if (!bPresenceNotified)
	{
		ACorvainHUD::HUDShowNotificationByClass(this, PresenceNotification);
		bPresenceNotified = true;
	}
}

// ---- Prompt and label.

FVector ASocialGhostReply::GetGhostLocation() const
{
	return MeshComponent->GetComponentLocation();
}

FText ASocialGhostReply::GetCauseOfDeathDescription(ESocialGhostCauseOfDeath Cause) const
{
	// Falls back in two steps: the cause's own text, then the Generic one, then empty text if a
	// Blueprint removed that too.
	const FText* Text = TextCauseOfDeath.Find(Cause);
	const FText* Shown = Text != nullptr ? Text : TextCauseOfDeath.Find(ESocialGhostCauseOfDeath::Generic);
	return Shown != nullptr ? *Shown : FText::GetEmpty();
}

void ASocialGhostReply::HandleGetInteractArgs(AController* Controller)
{
	FInteractionArgs Args;
	// The prompts are left empty while their override flags are set, so the label gets its title
	// and description but no action text from here.
	Args.Prompt = FText::GetEmpty();
	Args.PromptSecondary = FText::GetEmpty();
	Args.bPromptOverride = true;
	Args.bPromptSecondaryOverride = true;
	LabelExtendedData->bShowClarity = false;
	LabelExtendedData->bShowTrapProbability = false;
	FFormatNamedArguments TitleArguments;
	// Five digits keep the title's width constant: number 42 reads "Marova #00042".
	TitleArguments.Add(TEXT("RandomNumber"), ReplyNumberText(GhostNumber, 5));
	Args.Title = FText::Format(TextAnalyzeTitle, TitleArguments);
	Args.bTitleOverride = true;
	FillInteractDescription(Args);
	Args.ExtendedData = LabelExtendedData;
	Args.bExtendedDataOverride = true;
	Interactable->InjectInteractArgs(Args, true);
}

void ASocialGhostReply::FillInteractDescription(FInteractionArgs& Args)
{
	const FSocialGhostReplay& Replay = PlaybackComponent->GetReplay();
	FString Name = OverrideUsername;
	// An override of one character counts as unset: "A" is ignored and the account is looked up,
	// while "Ab" is shown as it stands.
	if (Name.Len() <= 1)
	{
		// Without a manager the name is empty, which the code below treats the same as a lookup
		// that has not finished.
		Name = SocialManager != nullptr ? SocialManager->ResolveUsername(AccountId) : FString();
	}
	const FDateTime Death = SocialManager != nullptr ? SocialManager->ConvertTimestampToDateTime(Replay.TimeOfDeath) : FDateTime();
	FFormatNamedArguments Arguments;
	Arguments.Add(TEXT("Name"), FText::FromString(Name));
	Arguments.Add(TEXT("DayOfDeath"), ReplyNumberText(Death.GetDay(), 1));
	Arguments.Add(TEXT("MonthOfDeath"), ReplyNumberText(Death.GetMonth(), 1));
	Arguments.Add(TEXT("YearOfDeath"), ReplyNumberText(Death.GetYear(), 1));
	Arguments.Add(TEXT("CauseOfDeath"), GetCauseOfDeathDescription(Replay.CauseOfDeath));
	Args.Description = FText::Format(TextDescription, Arguments);
	Args.bDescriptionOverride = true;
	bLabelShowsDescription = true;
	// An empty name is still being resolved: the tick refreshes the label until it comes.
	bLabelHasName = !Name.IsEmpty();
}

// ---- Interacting.

void ASocialGhostReply::OnInteract(AController* Controller)
{
	// Player is null when there is no controller or its pawn is of another class, and is passed on
	// as null.
	APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	switch (ReplyData.ReplyType)
	{
	case ECorpseReplyType::Avenge:
		// The reply decides the outcome, not the player: an avenged death pays out loot, a looted
		// one brings the enemy. Any other type ignores the interaction.
		MulticastSpawnLoot(Player);
		break;
	case ECorpseReplyType::Loot:
		SpawnEnemy(Player);
		break;
	default:
		break;
	}
}

void ASocialGhostReply::SpawnEnemy(APlayerCharacter* Player)
{
	// Kept in a member because the enemies arrive later, through OnEnemySpawned, which needs to
	// know whom they should attack.
	InteractInstigator = Player;
	UClass* SpawnerClass = AvengeEnemyRoomSpawner.Get();
	UWorld* World = GetWorld();
	if (SpawnerClass == nullptr || !SpawnerClass->IsChildOf(ASocialGhostRoomSpawner::StaticClass()) || World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	// The spawner finds its way back to this reply through its owner; without it the enemies would
	// get neither aggro nor adornment.
	Params.Owner = this;
	// Holds back construction so that the settings below are in place before the spawner begins
	// play; FinishSpawning completes it.
	Params.bDeferConstruction = true;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	Params.OverrideLevel = World->PersistentLevel;
	ASocialGhostRoomSpawner* Spawner = World->SpawnActor<ASocialGhostRoomSpawner>(SpawnerClass, GetActorTransform(), Params);
	if (Spawner == nullptr)
	{
		return;
	}
	Spawner->bSpawnEvenIfColliding = true;
	// Must match the event passed to ActivateSpawn below.
	Spawner->ActivationTypeWhitelist.Add(ERoomActivationEventType::ManualActivation);
	Spawner->FinishSpawning(GetActorTransform());
	UE_LOG(LogQuillark, Log, TEXT("Ghost reply %s: enemy spawner %s"), *GetName(), *SpawnerClass->GetName());
	Spawner->ActivateSpawn(false, ERoomActivationEventType::ManualActivation);
}

void ASocialGhostReply::OnEnemySpawned(AEnemyBase* Enemy)
{
	ASocialGhostRoomSpawner::PrepareAvengeEnemy(Enemy, InteractInstigator, AvengeEnemyAdornment, GetFName());
}

void ASocialGhostReply::OnAvengeEnemyDied(AEnemyBase* Enemy)
{
	Completed = true;
}

void ASocialGhostReply::SpawnReward(APlayerCharacter* Player)
{
	MulticastSpawnLoot(Player);
}

// ---- Loot and clarity.

void ASocialGhostReply::MulticastSpawnLoot_Implementation(APlayerCharacter* InteractionInstigator)
{
	// Each machine draws and drops its own: the two may differ.
	const float Roll = static_cast<float>(FMath::Rand()) / 32767.f;
	// The roll is made once, outside the lambda, so every policy it is called for takes the same
	// branch, weapon or group.
	const FSocialGhostReplay Replay = PlaybackComponent->GetReplay();
	ExpandCollectibleSpawnPolicy(this, ECollectibleSpawnPolicy::Shared, InteractionInstigator, [&](ECollectibleSpawnPolicy Policy, ECollectibleUserPolicy UserPolicy) {
		UClass* Class = nullptr;
		// With a probability of 0.25, a draw of 3277 rolls about 0.1 and takes the weapon, while
		// 16384 rolls about 0.5 and takes the group. A probability of 0 never takes the weapon.
		if (SocialGhostTweakables::ReplyLootWeaponProbability.Get() > Roll)
		{
			// A replay that yields no weapon class drops nothing: SpawnCollectible returns on null
			// and the group is not tried instead.
			Class = ASocialGhost::FindWeaponDrop(Replay);
		}
		else if (UCollectibleManager* Collectibles = UCollectibleManager::Get(this))
		{
			int32 InGroup = 0;
			Class = Collectibles->GetCollectibleToSpawn(this, ECollectibleDropGroup::SocialGhostLoot, Policy, InGroup).CollectibleClass;
		}
		SpawnCollectible(Class, UserPolicy);
	});
}

void ASocialGhostReply::SpawnCollectible(UClass* Class, ECollectibleUserPolicy UserPolicy)
{
	if (Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()) || GetWorld() == nullptr)
	{
		return;
	}
	// The 100 units are added along the world's up axis, so the drop starts above the body however
	// the bone is turned.
	const FTransform At(FQuat::Identity, MeshComponent->GetSocketLocation(CenterBoneName) + FVector(0.f, 0.f, 100.f));
	ACollectibleBase* Drop = GetWorld()->SpawnActorDeferred<ACollectibleBase>(Class, At, this, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Drop == nullptr)
	{
		return;
	}
	// Set between the deferred spawn and FinishSpawning, so the drop already has its fly-out and
	// user policy when it begins play.
	Drop->bShouldFlyOut = true;
	Drop->SetUserPolicy(UserPolicy);
	Drop->FlyOutMaxDistance = 500.f;
	UE_LOG(LogQuillark, Log, TEXT("Ghost reply %s: drop %s"), *GetName(), *Class->GetName());
	Drop->FinishSpawning(At);
}

void ASocialGhostReply::MulticastAdjustClarity_Implementation(APlayerCharacter* InteractionInstigator, float Amount)
{
	// The call can arrive before BeginPlay has filled SocialManager, so the manager is looked up
	// again here.
	UCorvainSocialManager* Social = SocialManager != nullptr ? SocialManager : UCorvainSocialManager::Get(this);
	// The multicast runs on every machine, but only the one controlling the instigator goes on, so
	// one player's clarity and save change and nobody else's.
	if (!IsValid(InteractionInstigator) || !InteractionInstigator->IsLocallyControlled() || Social == nullptr)
	{
		return;
	}
	Social->AdjustClarity(Amount);
	UCorvainSaveGame::MarkDirty(this);
}

#undef LOCTEXT_NAMESPACE
