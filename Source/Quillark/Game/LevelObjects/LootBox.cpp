/*
 * Runs a chest from the first interaction to its loot, as a small state machine held in the
 * replicated State. The host changes it through SetInteractionState, clients receive it by
 * replication, and both end in Rep_State, which compares old and new and triggers the effects.
 * Opening then goes through the overridable OnLootBoxOpen to the spawn and the completion step. A
 * respawn replays the stored state through the same Rep_State with a flag that limits it to the
 * look.
 */
#include "Game/LevelObjects/LootBox.h"

#include "AkGameplayStatics.h"
#include "Components/SceneComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MultiSpawnerComponent.h"
#include "GameFramework/Controller.h"
#include "Net/UnrealNetwork.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

ALootBox::ALootBox()
{
	bReplicates = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));

	Trigger = CreateDefaultSubobject<UInteractableSphereComponent>(TEXT("Trigger"));
	Trigger->SetupAttachment(RootComponent);

	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->ObjectType = EMinimapObjectType::ChestUnopened;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	MinimapObject->SetupAttachment(RootComponent);

	Label = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	Label->SetupAttachment(RootComponent);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));

	SpawnerComponent = CreateDefaultSubobject<UMultiSpawnerComponent>(TEXT("Spawner"));
	SpawnerComponent->SetupAttachment(RootComponent);
}

void ALootBox::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Trigger->OnInteract.AddUniqueDynamic(this, &ALootBox::OnComponentInteract);
	Trigger->OnInteractFailure.AddUniqueDynamic(this, &ALootBox::OnComponentInteractFailure);
	// The despawn component is optional; a chest without one simply has no stored state to save or
	// restore.
	if (UDespawnableActorComponent* Despawnable = FindComponentByClass<UDespawnableActorComponent>())
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &ALootBox::HandleSerializeState);
		Despawnable->OnRespawn.AddUniqueDynamic(this, &ALootBox::HandleRespawn);
	}
}

void ALootBox::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ALootBox, State);
}

APlayerCharacter* ALootBox::GetLootBoxPlayerCharacter() const
{
	if (State.InteractionState == ELootBoxInteractionState::Closed)
	{
		return nullptr;
	}
	// State carries a flag and not a pawn pointer, so each machine looks up the character itself.
	return State.bServerPlayer ? UCorvainGameplayStatics::GetServerPlayerCharacter(this) : UCorvainGameplayStatics::GetClientPlayerCharacter(this);
}

void ALootBox::OnComponentInteract(AController* InteractingController)
{
	APlayerCharacter* Player = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	// Only a closed chest opens: a late or repeated interaction must not drop its loot again.
	if (!IsValid(Player) || State.InteractionState != ELootBoxInteractionState::Closed)
	{
		return;
	}
	// Taken now and stored with the state, because the later step to Opened passes no player and
	// must keep this one.
	const bool bServerPlayer = Player->IsHost();
	SetInteractionState(ELootBoxInteractionState::Triggered, &bServerPlayer);
}

void ALootBox::OnComponentInteractFailure(AController* InteractingController)
{
	MulticastOpenBoxFailed();
}

void ALootBox::MulticastOpenBoxFailed_Implementation()
{
	UAkGameplayStatics::PostEvent(CannotOpenSound, this);
}

// A null bServerPlayer leaves the stored opener as it is. Calls can nest: setting Triggered runs
// LootBoxTriggered, whose default sets Opened before the outer call returns.
void ALootBox::SetInteractionState(ELootBoxInteractionState NewState, const bool* bServerPlayer)
{
	// Copied before the write, since Rep_State finds out what changed by comparing with it.
	const FLootBoxState OldState = State;
	State.InteractionState = NewState;
	if (bServerPlayer != nullptr)
	{
		State.bServerPlayer = *bServerPlayer;
	}
	Rep_State(OldState);
	ForceNetUpdate();
}

void ALootBox::LootBoxTriggered_Implementation()
{
	// LootBoxTriggered runs on every peer that applies the state live, but only the host may move
	// it on; clients wait for the replicated Opened.
	if (HasAuthority())
	{
		SetInteractionState(ELootBoxInteractionState::Opened);
	}
}

void ALootBox::Rep_State(const FLootBoxState& OldState)
{
	// Only the interaction state counts; a change of bServerPlayer alone has no effect here.
	if (State.InteractionState == OldState.InteractionState)
	{
		return;
	}
	// A client's fresh copy arrives with the state the chest already had (restored from its room
	// snapshot, or opened before this machine saw it): it takes on only the look, as a restore does.
	const bool bLookOnly = bApplyingRestoredState || (!HasAuthority() && !HasActorBegunPlay());
	switch (State.InteractionState)
	{
	case ELootBoxInteractionState::Triggered:
		DisableTrigger();
		if (!bLookOnly)
		{
			LootBoxTriggered();
		}
		break;
	case ELootBoxInteractionState::Opened:
		// Repeated from Triggered because a client can get Closed and then Opened, without seeing
		// the step between when both changes fall before one network update.
		DisableTrigger();
		bLookOnly ? ApplyRestoredOpened() : ApplyOpened();
		break;
	default:
		break;
	}
}

void ALootBox::DisableTrigger()
{
	// A chest passing through Triggered and Opened comes here twice; the test keeps it to one
	// disable request.
	if (!Trigger->IsTemporaryDisabled())
	{
		Trigger->RequestTemporaryDisable();
	}
}

void ALootBox::ApplyOpened()
{
	UAkGameplayStatics::PostEvent(OpenSound, this);
	UCorvainGameplayStatics::UpdateThingStats(this, 1, ESavePriority::Low);
	// The opener is read back from State, so the state has to be written before this runs, as
	// SetInteractionState does.
	OnLootBoxOpen(GetLootBoxPlayerCharacter());
}

void ALootBox::ApplyRestoredOpened()
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
	OnLootBoxRestoredOpen();
}

void ALootBox::OnLootBoxOpen_Implementation(APlayerCharacter* PlayerCharacter)
{
	LootBoxSpawn(PlayerCharacter);
}

void ALootBox::LootBoxSpawn(APlayerCharacter* PlayerCharacter)
{
	// Cleared before the two pre-spawn hooks, so that classes they add to the spawner survive
	// until Spawn.
	SpawnerComponent->ClearSpawns();
	OnLootBoxPreSpawn.Broadcast(this);
	ReceivePreLootBoxSpawn(PlayerCharacter);
	if (LootGroup != ECollectibleDropGroup::UNKNOWN && ULootManager::Get(this) != nullptr)
	{
		// The callback runs for each copy the policy asks for, and each run makes its own draw, so
		// two copies can hold different items.
		ExpandCollectibleSpawnPolicy(this, SpawnPolicy, PlayerCharacter,
			[this, PlayerCharacter](ECollectibleSpawnPolicy Policy, ECollectibleUserPolicy UserPolicy) { SpawnLootCopy(PlayerCharacter, Policy, UserPolicy); });
	}
	SpawnerComponent->Spawn();
	OnLootBoxPostSpawn.Broadcast(this);
	OpenLootBoxComplete();
}

void ALootBox::SpawnLootCopy(APlayerCharacter* PlayerCharacter, ECollectibleSpawnPolicy Policy, ECollectibleUserPolicy UserPolicy)
{
	FLootResult Result;
	ULootManager* LootManager = ULootManager::Get(this);
	// A draw that yields nothing queues no class and sends no analytics event for that copy.
	if (LootManager == nullptr || !LootManager->DetermineLoot(LootGroup, Policy, Result))
	{
		return;
	}
	SendOpenAnalytics(PlayerCharacter, Result.ActorClass.Get());
	SpawnerComponent->AddSpawnClass(Result.ActorClass, false, UserPolicy);
}

void ALootBox::SendOpenAnalytics(APlayerCharacter* PlayerCharacter, UClass* ItemClass) const
{
	// Without a valid player the event still goes out, with the zero vector as its world position.
	const USceneComponent* Root = IsValid(PlayerCharacter) ? PlayerCharacter->GetRootComponent() : nullptr;
	const FVector WorldPosition = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	// -1: the player's current room.
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(PlayerCharacter, -1, Level, LevelPosition);
	::SendAnalyticsEvent(TEXT("open_loot_box"), TEXT("loot_box_type"), GetClass()->GetName(), TEXT("int32:loot_group"), static_cast<int32>(LootGroup), TEXT("loot_item_type"),
		ItemClass != nullptr ? ItemClass->GetName() : FString(TEXT("None")), TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition), TEXT("level"), Level,
		TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
}

void ALootBox::OpenLootBoxComplete()
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
	APlayerCharacter* Opener = GetLootBoxPlayerCharacter();
	if (State.InteractionState != ELootBoxInteractionState::Closed && IsValid(Opener))
	{
		OnOpenLootBox.Broadcast(this, Opener);
	}
	// Last on purpose: the listeners of OnOpenLootBox and OnLootBoxPostSpawn get a box that isn't
	// yet being destroyed.
	if (bDestroyWhenOpened)
	{
		Destroy();
	}
}

void ALootBox::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	// The enum goes through a local int32 because the serializer can write into what it is given;
	// the number is checked before it becomes a state again.
	int32 InteractionState = static_cast<int32>(State.InteractionState);
	Target->SerializeInt(InteractionState);
	Target->SerializeBool(State.bServerPlayer);
	// A value no state has (a damaged record) reads as closed.
	State.InteractionState = InteractionState >= 0 && InteractionState <= static_cast<int32>(ELootBoxInteractionState::Opened)
		? static_cast<ELootBoxInteractionState>(InteractionState)
		: ELootBoxInteractionState::Closed;
}

void ALootBox::HandleRespawn(AActor* Actor)
{
	if (!HasAuthority())
	{
		return;
	}
	FLootBoxState Replay = State;
	// The restored state is replayed against a made-up closed one, so that Rep_State sees a
	// change. A chest restored as Closed compares equal and nothing happens.
	Replay.InteractionState = ELootBoxInteractionState::Closed;
	// Resets the flag when the scope ends, so later live changes get their full effects again.
	TGuardValue<bool> Restoring(bApplyingRestoredState, true);
	Rep_State(Replay);
	ForceNetUpdate();
}
