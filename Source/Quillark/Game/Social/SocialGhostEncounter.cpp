// What happens at a ghost's body: its prompts and label, the avenge fight, the loot or trap, the
// clarity these bring, the zombie and the disappearing effect. Everything is decided on the host;
// loot, traps and clarity reach the other machines through the reliable multicasts.
#include "Game/Social/SocialGhost.h"

#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Curves/CurveFloat.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Loot/LootResult.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostLabelExtendedData.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/Controller.h"
#include "KZWParticleComponent.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"


namespace
{
	// The persistent flag raised once a ghost's enemy has been killed.
	const FName AvengedGhostFlag(TEXT("avenged_ghost"));
	// (0, 0.66, 1, 1) in bytes.
	const FColor MissingCurveColour(0, 168, 255, 255);
	constexpr uint8 ReplySlot = 255;

	float RandUnit()
	{
		return static_cast<float>(FMath::Rand()) / 32767.f;
	}

	APlayerCharacter* GetCharacter(const AController* Controller)
	{
		return Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	}

	// Grouping is switched off so that a year reads 2024 and not 2,024, and short numbers are
	// padded with zeros: 42 with five digits becomes 00042.
	FText NumberText(int32 Value, int32 MinimumDigits = 1)
	{
		FNumberFormattingOptions Options;
		Options.SetUseGrouping(false).SetMinimumIntegralDigits(MinimumDigits);
		return FText::AsNumber(Value, &Options);
	}
}

// ---- Prompts and label.

float ASocialGhost::GetLootProbability(bool bWarn) const
{
	// Without a curve, loot and trap are equally likely. The label asks with the warning on and
	// the roll with it off, so the on-screen message comes from building the label.
	if (ClarityLootDropProbabilityCurve == nullptr)
	{
		if (bWarn && GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(-1, 2.f, MissingCurveColour, TEXT("Missing Clarity Loot Drop Probability Curve"));
		}
		return 0.5f;
	}
	// Clarity is rounded to a whole number before the lookup, halves going up: 2.5 samples the
	// curve at 3, 2.4 at 2. Without a social manager it is sampled at 0.
	const float Clarity = SocialManager != nullptr ? SocialManager->GetPlayerState().Clarity : 0.f;
	return ClarityLootDropProbabilityCurve->GetFloatValue(FMath::FloorToFloat(Clarity + 0.5f));
}

// The size of ClarityLootQuantity is what the player must hold, whatever its sign: at -3 the check
// asks for 3. A missing controller or player state counts as unable to pay.
bool ASocialGhost::CanAffordLoot(const AController* Controller) const
{
	const ACorvainPlayerState* State = Controller != nullptr ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr;
	return State != nullptr && State->HasEnoughClarity(static_cast<float>(FMath::Abs(ClarityLootQuantity)));
}

// Builds the whole label anew on each request. The flags of LabelExtendedData are cleared first
// because the object is reused between calls, and a flag raised in an earlier mode would otherwise
// still show.
void ASocialGhost::HandleGetInteractArgs(AController* Controller)
{
	FInteractionArgs Args;
	Args.Prompt = FText::GetEmpty();
	Args.PromptSecondary = FText::GetEmpty();
	LabelExtendedData->bShowClarity = false;
	LabelExtendedData->bShowTrapProbability = false;
	// The complement of the curve's value, so 0.7 for loot reads 0.3 for a trap. ShouldSpawnTrap
	// rolls against the same curve, but its tweakables can force the outcome without changing the
	// number shown here.
	LabelExtendedData->TrapProbability = 1.f - GetLootProbability(true);
	FFormatNamedArguments TitleArguments;
	TitleArguments.Add(TEXT("RandomNumber"), NumberText(GhostNumber, 5));
	Args.Title = FText::Format(TextAnalyzeTitle, TitleArguments);
	Args.bTitleOverride = true;
	bool bPromptOverrides = true;
	switch (Mode)
	{
	case ESocialGhostMode::WaitingForAnalyze:
	case ESocialGhostMode::Chasing:
		HUDLabel->SetLabelVisibility(false);
		break;
	case ESocialGhostMode::WaitingForAvengeChoice:
		LabelExtendedData->bShowClarity = true;
		Args.Prompt = TextAvenge;
		Args.PromptSecondary = TextLoot;
		// This governs what the label offers; OnSecondaryInteract makes the same check again
		// before it pays out.
		Args.ModeSecondary = CanAffordLoot(Controller) ? EInteractionMode::Action : EInteractionMode::Blocked;
		break;
	case ESocialGhostMode::ZombieKilled:
		Args.Mode = EInteractionMode::Blocked;
		Args.ModeSecondary = EInteractionMode::Blocked;
		bPromptOverrides = false;
		break;
	case ESocialGhostMode::WaitingForAvengeEnemyKilled:
	case ESocialGhostMode::Complete:
		Args.Mode = EInteractionMode::Blocked;
		break;
	case ESocialGhostMode::WaitingForLoot:
		LabelExtendedData->bShowTrapProbability = true;
		Args.Prompt = TextLoot;
		break;
	default:
		break;
	}
	Args.bPromptOverride = bPromptOverrides;
	Args.bPromptSecondaryOverride = bPromptOverrides;
	FillInteractDescription(Args);
	Args.ExtendedData = LabelExtendedData;
	Args.bExtendedDataOverride = true;
	Interactable->InjectInteractArgs(Args, true);
}

void ASocialGhost::FillInteractDescription(FInteractionArgs& Args)
{
	static const ESocialGhostMode Described[] = {ESocialGhostMode::WaitingForAvengeChoice, ESocialGhostMode::ZombieKilled, ESocialGhostMode::WaitingForAvengeEnemyKilled,
		ESocialGhostMode::WaitingForLoot, ESocialGhostMode::Complete};
	// Cleared before the early return, so a mode without a description leaves no stale claim that
	// one is shown. bLabelHasName is not reset here and means something only together with this
	// flag.
	bLabelShowsDescription = false;
	if (!TArrayView<const ESocialGhostMode>(Described).Contains(Mode))
	{
		return;
	}
	const FSocialGhostReplay& Replay = PlaybackComponent->GetReplay();
	// An override of a single character is ignored: "A" falls back to Username, "Al" is used.
	const FString Name = OverrideUsername.Len() > 1 ? OverrideUsername : Username;
	const FDateTime Death = SocialManager != nullptr ? SocialManager->ConvertTimestampToDateTime(Replay.TimeOfDeath) : FDateTime();
	FFormatNamedArguments Arguments;
	Arguments.Add(TEXT("Name"), FText::FromString(Name));
	Arguments.Add(TEXT("DayOfDeath"), NumberText(Death.GetDay()));
	Arguments.Add(TEXT("MonthOfDeath"), NumberText(Death.GetMonth()));
	Arguments.Add(TEXT("YearOfDeath"), NumberText(Death.GetYear()));
	Arguments.Add(TEXT("CauseOfDeath"), GetCauseOfDeathDescription(Replay.CauseOfDeath));
	Args.Description = FText::Format(TextDescription, Arguments);
	Args.bDescriptionOverride = true;
	bLabelShowsDescription = true;
	// An empty name is still being resolved: the tick refreshes the label until it comes.
	bLabelHasName = !Name.Equals(FString(), ESearchCase::IgnoreCase);
}

// ---- Interacting.

void ASocialGhost::OnInteract(AController* Controller)
{
	// The mode alone decides what an interaction means. In a mode not listed it is ignored, so
	// pressing again during the fight or after the end does nothing.
	switch (Mode)
	{
	case ESocialGhostMode::WaitingForAnalyze:
		ChangeMode(ESocialGhostMode::Chasing);
		break;
	case ESocialGhostMode::WaitingForAvengeChoice:
		SpawnAvengeEnemy(GetCharacter(Controller));
		break;
	case ESocialGhostMode::WaitingForLoot:
		SpawnReward(GetCharacter(Controller));
		break;
	default:
		break;
	}
}

void ASocialGhost::OnSecondaryInteract(AController* Controller)
{
	// Looting without avenging costs clarity the player must have.
	if (Mode == ESocialGhostMode::WaitingForAvengeChoice && CanAffordLoot(Controller))
	{
		SpawnReward(GetCharacter(Controller));
	}
}

void ASocialGhost::DismissAvenge(APlayerCharacter* Player)
{
	// After this the primary interaction leads to SpawnReward, which makes no affordability check,
	// unlike the secondary one at the avenge choice.
	MulticastAdjustClarity(Player, SocialGhostTweakables::AvengeDismissClarityChange.Get());
	ChangeMode(ESocialGhostMode::WaitingForLoot);
}

void ASocialGhost::ResetAvenge()
{
	ChangeMode(ESocialGhostMode::WaitingForAvengeChoice);
}

// ---- The avenge fight.

void ASocialGhost::SpawnAvengeEnemy(APlayerCharacter* Player)
{
	// Kept for the whole fight: the enemy is prepared with this player, and the clarity for its
	// death goes through it. It is set before ActivateSpawn, so an enemy that arrives during that
	// call already finds it.
	AvengeInstigator = Player;
	// Only a class already resident: begin play started its load.
	UClass* SpawnerClass = AvengeEnemyRoomSpawner.Get();
	ASocialGhostRoomSpawner* Spawner = nullptr;
	if (SpawnerClass != nullptr && SpawnerClass->IsChildOf(ASocialGhostRoomSpawner::StaticClass()) && GetWorld() != nullptr)
	{
		FActorSpawnParameters Params;
		Params.Owner = this;
		// Construction is deferred so that the ghost, the collision rule and the activation
		// whitelist are in place before FinishSpawning completes the spawner.
		Params.bDeferConstruction = true;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
		Params.OverrideLevel = GetContainingLevel(true);
		Spawner = GetWorld()->SpawnActor<ASocialGhostRoomSpawner>(SpawnerClass, GetActorTransform(), Params);
	}
	if (Spawner != nullptr)
	{
		Spawner->InitiatingGhost = this;
		Spawner->bSpawnEvenIfColliding = true;
		// The same event type is passed to ActivateSpawn below; change one and the other must
		// follow.
		Spawner->ActivationTypeWhitelist.Add(ERoomActivationEventType::ManualActivation);
		Spawner->FinishSpawning(GetActorTransform());
		UE_LOG(LogQuillark, Log, TEXT("Ghost %s: avenge spawner %s"), *GetName(), *SpawnerClass->GetName());
		Spawner->ActivateSpawn(false, ERoomActivationEventType::ManualActivation);
		ChangeMode(ESocialGhostMode::WaitingForAvengeEnemyKilled);
	}
	else
	{
		UE_LOG(LogQuillark, Warning, TEXT("Ghost %s: no avenge spawner could be spawned; the encounter ends"), *GetName());
		// With no spawner there is no enemy whose death could end the fight, so the ghost goes
		// straight to its end, giving neither clarity nor loot.
		ChangeMode(ESocialGhostMode::Complete);
	}
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	const int32 LocalRoom = IsValid(Activation) ? Activation->GetLocalPlayerRoom() : -1;
	FString World;
	FString Level;
	FString LevelPosition;
	GetPositionAttributes(Player, LocalRoom, World, Level, LevelPosition);
	SendAnalyticsEvent(TEXT("social_ghost_avenge"), TEXT("corpse_id"), CorpseId, TEXT("avenge_spawner"), AvengeEnemyRoomSpawner.GetAssetName(), TEXT("{}:world_pos"), World,
		TEXT("level"), Level, TEXT("{}:level_pos"), LevelPosition);
}

void ASocialGhost::OnAvengeEnemySpawned(AEnemyBase* Enemy)
{
	ASocialGhostRoomSpawner::PrepareAvengeEnemy(Enemy, AvengeInstigator, AvengeEnemyAdornment, GetFName());
}

void ASocialGhost::OnAvengeEnemyDied(AEnemyBase* Enemy)
{
	// Only the fight's own end counts: a second notice must not pay twice.
	if (!HasAuthority() || Mode != ESocialGhostMode::WaitingForAvengeEnemyKilled)
	{
		return;
	}
	ACorvainHUD::HUDShowNotificationByClass(this, AvengeCompleteNotification);
	UE_LOG(LogQuillark, Log, TEXT("Ghost %s: avenged, clarity %+d"), *GetName(), ClarityAvengeQuantity);
	MulticastAdjustClarity(AvengeInstigator, static_cast<float>(ClarityAvengeQuantity));
	if (USocialGhostManager* Manager = SocialManager != nullptr ? SocialManager->GetGhostManager() : nullptr)
	{
		Manager->SendGhostReply(AccountId, MakeReply(ECorpseReplyType::Avenge));
	}
	UCorvainGameplayStatics::SetPersistentGameplayFlag(this, AvengedGhostFlag, true, true);
	// Done last: leaving the fight's mode is what makes the check at the top turn away a second
	// notice.
	ChangeMode(ESocialGhostMode::Complete);
}

FSocialCorpseReplyData ASocialGhost::MakeReply(ECorpseReplyType Type) const
{
	FSocialCorpseReplyData Reply;
	// The id is read from the replay being played, whereas the analytics events send the ghost's
	// CorpseId field.
	Reply.CorpseID = static_cast<int32>(PlaybackComponent->GetReplay().GetCorpseId());
	Reply.ReplyType = Type;
	Reply.Slot = ReplySlot;
	return Reply;
}

// ---- Loot and traps.

bool ASocialGhost::ShouldSpawnTrap() const
{
	// Tested first, so it wins when both tweakables are set.
	if (SocialGhostTweakables::NeverSpawnTrap.Get())
	{
		return false;
	}
	// A trap needs a draw above the loot probability: at 0.7, a draw of 0.8 springs a trap, while
	// 0.7 or less gives loot. AlwaysSpawnTrap skips the draw.
	return SocialGhostTweakables::AlwaysSpawnTrap.Get() || RandUnit() > GetLootProbability(false);
}

// Rolls once and sends the outcome out through one of the two multicasts, both of which end in
// Complete on the host. The reply to the ghost's owner goes out before the roll, so it is a loot
// reply even when a trap follows.
void ASocialGhost::SpawnReward(APlayerCharacter* Player)
{
	if (USocialGhostManager* Manager = SocialManager != nullptr ? SocialManager->GetGhostManager() : nullptr)
	{
		Manager->SendGhostReply(AccountId, MakeReply(ECorpseReplyType::Loot));
	}
	const bool bTrap = ShouldSpawnTrap();
	FString World;
	FString Level;
	FString LevelPosition;
	GetPositionAttributes(Player, IsValid(Player) ? Player->GetCurrentRoomIndex() : -1, World, Level, LevelPosition);
	SendAnalyticsEvent(TEXT("social_ghost_scavenge"), TEXT("corpse_id"), CorpseId, TEXT("bool:scavenge_loot"), !bTrap, TEXT("{}:world_pos"), World, TEXT("level"), Level,
		TEXT("{}:level_pos"), LevelPosition);
	if (bTrap)
	{
		// The host's own index travels with the call, so every machine looks up the same entry of
		// PotentialTraps.
		MulticastSpawnTrap(Player, TrapRandomIndex);
	}
	else
	{
		MulticastSpawnLoot(Player);
	}
}

TSubclassOf<AActor> ASocialGhost::FindWeaponDrop(const FSocialGhostReplay& Replay)
{
	// The weapon's class default object names the collectible, so no weapon has to be spawned to
	// find it. Null comes back when the replay has no main weapon, the class is not a player
	// weapon, or its collectible is missing or of another kind.
	const UClass* Weapon = Replay.InventoryState.MainWeapon;
	const APlayerWeapon* Defaults = Weapon != nullptr ? Cast<APlayerWeapon>(Weapon->GetDefaultObject()) : nullptr;
	UClass* Collectible = Defaults != nullptr ? Defaults->CollectibleClass.Get() : nullptr;
	return Collectible != nullptr && Collectible->IsChildOf(AWeaponCollectible::StaticClass()) ? Collectible : nullptr;
}

void ASocialGhost::MulticastSpawnLoot_Implementation(APlayerCharacter* InteractionInstigator)
{
	// The clients stop here; past this point they would spawn loot of their own beside the host's.
	if (!HasAuthority())
	{
		return;
	}
	MulticastAdjustClarity(InteractionInstigator, static_cast<float>(ClarityLootQuantity));
	// The weapon is looked up when the draw falls below the probability: at 0.25, a draw of 0.1
	// looks and 0.25 does not. A failed draw and a replay without a usable weapon both give null
	// and lead to the ghost loot group below.
	const TSubclassOf<AActor> Weapon = RandUnit() < SocialGhostTweakables::LootWeaponProbability.Get() ? FindWeaponDrop(PlaybackComponent->GetReplay()) : nullptr;
	// Moved to 50 units above the drop bone before either spawn call, so both kinds of loot find
	// the component in the same place.
	LootComponent->SetWorldLocation(MeshComponent->GetSocketLocation(LootDropBoneName) + FVector(0.f, 0.f, 50.f));
	if (Weapon != nullptr)
	{
		FLootResult Result;
		Result.ActorClassName = Weapon->GetFName();
		Result.ActorClass = Weapon;
		Result.Count = 1;
		Result.Probability = 1.f;
		Result.Usability = ECollectibleUserPolicy::Everybody;
		LootComponent->SpawnManualPolicyLoot(InteractionInstigator, Result, ECollectibleSpawnPolicy::Shared, InteractionInstigator, false, false, FVector::ZeroVector);
	}
	else
	{
		LootComponent->SpawnSpecificPolicyLoot(InteractionInstigator, ECollectibleDropGroup::SocialGhostLoot, ECollectibleSpawnPolicy::Shared, InteractionInstigator, false,
			false, FVector::ZeroVector);
	}
	ChangeMode(ESocialGhostMode::Complete);
}

void ASocialGhost::HandleSpawnLootInternal(ULootComponent* LootComp, const FLootSpawnNotification& Notification)
{
	// The cast gives null for a spawned actor that is gone or is no collectible, and the event is
	// broadcast all the same, so listeners must check what they get.
	OnLootSpawned.Broadcast(Cast<ACollectibleBase>(Notification.SpawnedActor.Get()));
}

void ASocialGhost::MulticastSpawnTrap_Implementation(APlayerCharacter* InteractionInstigator, int32 InTrapRandomIndex)
{
	// Each machine springs its own trap actor, but clarity and mode are the host's to change. A
	// multicast called on a client runs there locally, so without this check the acting client
	// could take the clarity change a second time.
	if (HasAuthority())
	{
		MulticastAdjustClarity(InteractionInstigator, SocialGhostTweakables::SpawnTrapClarityChange.Get());
	}
	SpawnTrapActor(InteractionInstigator, InTrapRandomIndex);
	if (HasAuthority())
	{
		// Reached even when SpawnTrapActor returned without a trap, so a class that is not loaded
		// cannot leave the ghost waiting for loot.
		ChangeMode(ESocialGhostMode::Complete);
	}
}

void ASocialGhost::SpawnTrapActor(APlayerCharacter* Player, int32 Index)
{
	// The index is wrapped into the list from either side: with three traps, 7 picks entry 1 and
	// -1 picks entry 2. An empty list must leave early, since the wrap divides by Count.
	const int32 Count = PotentialTraps.Num();
	if (Count == 0 || GetWorld() == nullptr)
	{
		return;
	}
	// Only a class this machine has loaded: a client that drew another index springs none.
	UClass* TrapClass = PotentialTraps[((Index % Count) + Count) % Count].Get();
	if (TrapClass == nullptr || !TrapClass->IsChildOf(ASocialGhostTrap::StaticClass()))
	{
		UE_LOG(LogQuillark, Log, TEXT("Ghost %s: trap %d not loaded here; none sprung"), *GetName(), Index);
		return;
	}
	const FTransform At(FQuat::Identity, MeshComponent->GetSocketLocation(CenterBoneName));
	ASocialGhostTrap* Trap = GetWorld()->SpawnActorDeferred<ASocialGhostTrap>(TrapClass, At, this, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Trap == nullptr)
	{
		return;
	}
	// Set between the deferred spawn and FinishSpawning, so the trap knows its ghost and player
	// before it begins play.
	Trap->InitiatorGhost = this;
	Trap->InitiatorPlayer = Player;
	UE_LOG(LogQuillark, Log, TEXT("Ghost %s: trap %s sprung"), *GetName(), *TrapClass->GetName());
	Trap->FinishSpawning(At);
}

// ---- Clarity.

void ASocialGhost::MulticastAdjustClarity_Implementation(APlayerCharacter* InteractionInstigator, float Amount)
{
	// A gain is every player's, each on their own profile; a cost is only the acting player's.
	const bool bApply = Amount > 0.f || (IsValid(InteractionInstigator) && InteractionInstigator->IsLocallyControlled());
	// With no valid instigator, a cost or a zero amount is applied nowhere. The lookup covers a
	// ghost whose SocialManager is not set on this machine.
	UCorvainSocialManager* Social = SocialManager != nullptr ? SocialManager : UCorvainSocialManager::Get(this);
	if (!bApply || Social == nullptr)
	{
		return;
	}
	Social->AdjustClarity(Amount);
	UCorvainSaveGame::MarkDirty(this);
}

// ---- The zombie.

void ASocialGhost::SpawnZombie()
{
	// Relies on the declared order of ESocialGhostMode: every mode from WaitingForAvengeChoice
	// upwards refuses a zombie. Inserting or moving a mode in that enum changes what this admits.
	if (Mode >= ESocialGhostMode::WaitingForAvengeChoice)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		Destroy();
		return;
	}
	if (!IsContainingLevelLoaded())
	{
		// The flag records the request; SpawnZombie has to be called again once the level is in.
		bZombieLoadPending = true;
		return;
	}
	// Get does not load: when the class is not resident no zombie comes and the corpse mesh is
	// left as it was.
	UClass* ZombieClass = ZombieActor.Get();
	if (ZombieClass != nullptr && ZombieClass->IsChildOf(AEnemyBase::StaticClass()))
	{
		FActorSpawnParameters Params;
		Params.Owner = this;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
		const FTransform Body = CorpseMeshComponent->GetComponentTransform();
		FRotator Rotation = Body.Rotator();
		// The zombie takes the corpse's place turned a quarter circle, so a corpse yaw of 30 gives
		// 120. It starts 100 units higher, and the collision rule may shift it further but does
		// not refuse the spawn.
		Rotation.Yaw += 90.f;
		const FTransform At(Rotation.Quaternion(), Body.GetLocation() + FVector(0.f, 0.f, 100.f), Body.GetScale3D());
		SetNewZombieRef(World->SpawnActor<AEnemyBase>(ZombieClass, At, Params));
	}
	if (GetWorld() == nullptr || GetWorld()->bIsTearingDown)
	{
		Destroy();
	}
}

// Makes the given zombie the one whose death counts. An invalid one, such as a failed spawn, is
// refused before anything changes.
void ASocialGhost::SetNewZombieRef(AEnemyBase* Zombie)
{
	if (!IsValid(Zombie))
	{
		return;
	}
	// The previous zombie is unbound first; otherwise its death would still count as this ghost's.
	if (IsValid(ZombieCorpse) && ZombieCorpse != Zombie)
	{
		ZombieCorpse->GetHealthComponent()->OnDeath.RemoveDynamic(this, &ASocialGhost::OnZombieDeath);
	}
	ZombieCorpse = Zombie;
	Zombie->SetOwner(this);
	CorpseMeshComponent->SetHiddenInGame(true, true);
	// Adding uniquely means that the same zombie handed in twice still reports its death once.
	Zombie->GetHealthComponent()->OnDeath.AddUniqueDynamic(this, &ASocialGhost::OnZombieDeath);
}

void ASocialGhost::OnZombieDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (HasAuthority())
	{
		OnZombieKilled();
	}
}

void ASocialGhost::OnZombieKilled()
{
	// A second death notice changes nothing.
	if (Mode == ESocialGhostMode::ZombieKilled)
	{
		return;
	}
	const FString Name = SocialManager != nullptr ? SocialManager->ResolveUsername(AccountId) : FString();
	SendAnalyticsEvent(TEXT("social_zombie_killed"), TEXT("corpse_id"), CorpseId, TEXT("source_user"), Name, TEXT("source_user_accountid"), AccountId);
	// This mode is what the check at the top tests, so from here on further notices are ignored.
	ChangeMode(ESocialGhostMode::ZombieKilled);
}

// ---- Disappearing.

void ASocialGhost::Disappear()
{
	// Switches off the icon, the interactions and the ghost's mesh, then builds the effect on the
	// death mesh. The actor itself is not destroyed here.
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::NeverVisible;
	SetLocalInteractionsEnabled(false);
	MeshComponent->SetHiddenInGame(true);
	UKZWParticleComponent* Effect = NewObject<UKZWParticleComponent>(this);
	// SetupAttachment is meant for a component not yet registered, so it and the effect's settings
	// come before RegisterComponent, and Activate comes after it.
	Effect->SetupAttachment(DeathMeshComponent);
	Effect->SetEffectName(DisappearEffectName);
	Effect->SetSkeletalMeshComponent(DisappearEffectMeshResources, DeathMeshComponent);
	// The world-space box is handed over as two corners: an origin of 100 and an extent of 30 on
	// one axis give 70 and 130.
	const FBoxSphereBounds Bounds = DeathMeshComponent->CalcBounds(DeathMeshComponent->GetComponentTransform());
	Effect->SetVectorParameter(TEXT("aabb_min"), Bounds.Origin - Bounds.BoxExtent);
	Effect->SetVectorParameter(TEXT("aabb_max"), Bounds.Origin + Bounds.BoxExtent);
	Effect->SetVectorParameter(TEXT("hit_pos"), MeshComponent->GetSocketLocation(CenterBoneName));
	Effect->SetRelativeTransform(FTransform::Identity);
	Effect->RegisterComponent();
	Effect->Activate();
}

// ---- Analytics.

void ASocialGhost::GetPositionAttributes(const APlayerCharacter* Player, int32 Room, FString& OutWorld, FString& OutLevel, FString& OutLevelPosition) const
{
	// Without a valid player the ghost's own place is reported. The level position starts at zero
	// and stays so if the room lookup does not fill it.
	const FVector World = IsValid(Player) ? Player->GetActorLocation() : GetActorLocation();
	OutWorld = UCorvainHelperLibrary::ConvertCoordinateForAnalytics(World);
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(this, Room, OutLevel, LevelPosition);
	OutLevelPosition = UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition);
}
