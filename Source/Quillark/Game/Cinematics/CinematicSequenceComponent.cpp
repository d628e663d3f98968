/*
 * Plays level sequences for the owning cinematic and binds found or newly spawned actors into
 * them. Set-up fills BindingEntries, which starting uses to attach actors and finishing uses to
 * put them back. Starting also fills SequenceActors and SequencePlayers, two arrays paired by
 * index, and each tick a sequence's driver picks its position. Teardown is split:
 * PrepareStopCinematic ends playback and drops the entries, StopCinematic destroys spawned bound
 * actors, and CompleteCinematic destroys spawned sequence actors and rearms FinishSequence. Soft
 * sequences join the same set-up once their asset is loaded.
 */
#include "Game/Cinematics/CinematicSequenceComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicBindingInterface.h"
#include "Game/Cinematics/SequenceCinematicPlayer.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "LevelSequencePlayer.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	TAutoConsoleVariable<int32> CVarEndSequenceOffset(TEXT("Cinematics.EndSequenceOffset"), 1, TEXT("End frame offset for cinematic sequences."), ECVF_Cheat);
	const FName RootSocketName(TEXT("root"));
	// The cinematic counts as not skippable when its sequences end this soon after the skip fade.
	constexpr float SkipEndMargin = 0.2f;

	bool IsLive(const UObject* Object)
	{
		return IsValid(Object);
	}

	// The sequence now, read from its content file when it is not loaded yet.
	ULevelSequence* LoadNow(const TSoftObjectPtr<ULevelSequence>& LevelSequence)
	{
		ULevelSequence* Loaded = LevelSequence.Get();
		return Loaded != nullptr ? Loaded : LoadObject<ULevelSequence>(nullptr, *LevelSequence.ToSoftObjectPath().ToString());
	}

	ULevelSequencePlayer* PlayerOf(const ALevelSequenceActor* SequenceActor)
	{
		return IsLive(SequenceActor) && IsLive(SequenceActor->SequencePlayer) ? SequenceActor->SequencePlayer : nullptr;
	}
}

ALevelSequenceActor* UCinematicSequenceComponent::AsSequenceActor(AActor* Actor) const
{
	ALevelSequenceActor* SequenceActor = Cast<ALevelSequenceActor>(Actor);
	return IsLive(SequenceActor) ? SequenceActor : nullptr;
}

ULevelSequence* UCinematicSequenceComponent::EnsureSequenceLoaded(ALevelSequenceActor* SequenceActor)
{
	if (!IsLive(SequenceActor))
	{
		return nullptr;
	}
	ULevelSequence* Sequence = SequenceActor->LoadSequence();
	// The player is created only when missing, so one that already exists keeps its position.
	if (Sequence != nullptr && SequenceActor->SequencePlayer == nullptr)
	{
		SequenceActor->InitializePlayer();
	}
	return Sequence;
}

bool UCinematicSequenceComponent::BindIntoSequence(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor)
{
	if (!IsLive(SequenceActor) || !IsLive(Actor))
	{
		return false;
	}
	const UCorvainGameInstance* GameInstance = Cast<UCorvainGameInstance>(UGameplayStatics::GetGameInstance(SequenceActor));
	if (GameInstance == nullptr || GameInstance->GetCinematicsManager() == nullptr)
	{
		return false;
	}
	const ULevelSequence* Sequence = EnsureSequenceLoaded(SequenceActor);
	const TArray<int32> Ids = Sequence != nullptr ? Sequence->FindBindingsByTag(BindingName) : TArray<int32>();
	if (Ids.IsEmpty())
	{
		return false;
	}
	// Several bindings of a sequence can carry the same tag; the actor goes into each of them.
	for (const int32 Id : Ids)
	{
		SequenceActor->AddBinding(Id, Actor, false);
	}
	return true;
}

bool UCinematicSequenceComponent::AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor)
{
	if (!BindIntoSequence(SequenceActor, BindingName, Actor))
	{
		return false;
	}
	// Keyed by name alone, so binding the same name in a second sequence replaces the actor stored
	// for the first.
	BindingActors.Add(BindingName, Actor);
	return true;
}

UObject* UCinematicSequenceComponent::GetBindingActor(FName BindingName) const
{
	const TWeakObjectPtr<UObject>* Found = BindingActors.Find(BindingName);
	return Found != nullptr ? Found->Get() : nullptr;
}

// The entries come first because they know their sequence; a matching entry decides even when its
// actor is gone. The fallback by name covers actors bound through AddSequenceBinding directly,
// which records no entry.
AActor* UCinematicSequenceComponent::FindBinding(const ALevelSequenceActor* SequenceActor, FName BindingName) const
{
	for (const FBindingEntry& Entry : BindingEntries)
	{
		if (Entry.SequenceActor.Get() == SequenceActor && Entry.Binding.BindingName == BindingName)
		{
			return Entry.Actor.Get();
		}
	}
	return Cast<AActor>(GetBindingActor(BindingName));
}

AActor* UCinematicSequenceComponent::GetSpawnedActorOfClass(TSubclassOf<AActor> ActorClass) const
{
	if (ActorClass.Get() == nullptr)
	{
		return nullptr;
	}
	for (AActor* Spawned : SpawnedActors)
	{
		// A failed spawn is stored as null, hence the check. Subclasses match too, and the
		// earliest spawned match wins.
		if (Spawned != nullptr && Spawned->IsA(ActorClass.Get()))
		{
			return Spawned;
		}
	}
	return nullptr;
}

ALevelSequenceActor* UCinematicSequenceComponent::SpawnSequenceActorDeferred()
{
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (Owner == nullptr || World == nullptr)
	{
		return nullptr;
	}
	const ACinematicActor* Cinematic = Cast<ACinematicActor>(Owner);
	APawn* Instigator = Owner->GetInstigator();
	if (Instigator == nullptr && Cinematic != nullptr)
	{
		Instigator = Cast<APawn>(Cinematic->GetInitiatorActor());
	}
	// Spawning stays open so that callers can give the actor its sequence before FinishSpawning
	// runs its construction and BeginPlay. Each caller has to finish the spawn or destroy the
	// actor.
	ALevelSequenceActor* SequenceActor = World->SpawnActorDeferred<ALevelSequenceActor>(ALevelSequenceActor::StaticClass(), Owner->GetActorTransform(), Owner,
		Instigator, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (SequenceActor != nullptr)
	{
		// Recorded at once, so that CompleteCinematic still destroys the actor when a later set-up
		// step gives up.
		SpawnedSequenceActors.Add(SequenceActor);
	}
	return SequenceActor;
}

ALevelSequenceActor* UCinematicSequenceComponent::SpawnSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers)
{
	if (LevelSequence.IsNull())
	{
		return nullptr;
	}
	ALevelSequenceActor* SequenceActor = SpawnSequenceActorDeferred();
	if (SequenceActor == nullptr)
	{
		return nullptr;
	}
	SequenceActor->SetSequence(LoadNow(LevelSequence));
	// Without replication the spawned actor and its playback stay on this machine.
	SequenceActor->SetReplicates(false);
	SequenceActor->SetReplicatePlayback(false);
	SequenceActor->FinishSpawning(GetOwner()->GetActorTransform());
	SequenceActor->InitializePlayer();
	if (SequenceActor->SequencePlayer == nullptr)
	{
		return nullptr;
	}
	SetupSequence(SequenceActor, Bindings, EventReceivers);
	return SequenceActor;
}

void UCinematicSequenceComponent::SetupSequence(ALevelSequenceActor* SequenceActor, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers)
{
	if (SequenceActor == nullptr)
	{
		return;
	}
	TArray<AActor*> Receivers = EventReceivers;
	if (AActor* Owner = GetOwner())
	{
		// The owner always hears the sequence's events; AddUnique keeps it from hearing them twice
		// when the caller listed it too.
		Receivers.AddUnique(Owner);
	}
	SequenceActor->SetEventReceivers(Receivers);
	ApplyBindings(SequenceActor, Bindings);
}

AActor* UCinematicSequenceComponent::ResolveBindingActor(const FCinematicSequenceBinding& Binding) const
{
	if (Binding.Actor.IsValid())
	{
		return Binding.Actor.Get();
	}
	// The soft reference is looked up, not loaded: an actor whose level is not in memory falls
	// through to the tag search, which walks the actors of the world and takes the first match.
	if (AActor* Referenced = Binding.ActorReference.Get(); IsLive(Referenced))
	{
		return Referenced;
	}
	if (!Binding.ActorTag.IsNone() && GetWorld() != nullptr)
	{
		for (TActorIterator<AActor> It(GetWorld()); It; ++It)
		{
			if (It->ActorHasTag(Binding.ActorTag))
			{
				return *It;
			}
		}
	}
	return nullptr;
}

AActor* UCinematicSequenceComponent::SpawnBindingActor(UClass* ActorClass)
{
	AActor* Owner = GetOwner();
	AActor* Spawned = Owner != nullptr && GetWorld() != nullptr
		? GetWorld()->SpawnActorDeferred<AActor>(ActorClass, Owner->GetActorTransform(), Owner, Owner->GetInstigator(), ESpawnActorCollisionHandlingMethod::AlwaysSpawn)
		: nullptr;
	if (Spawned != nullptr)
	{
		Spawned->FinishSpawning(Owner->GetActorTransform());
		// A pawn set to be possessed on spawn gets its controller while spawning finishes, so this
		// check has to follow FinishSpawning.
		if (APawn* Pawn = Cast<APawn>(Spawned); Pawn != nullptr && Pawn->GetController() != nullptr)
		{
			// The sequence moves it, not a controller.
			Pawn->GetController()->UnPossess();
		}
	}
	SpawnedActors.Add(Spawned);
	return Spawned;
}

void UCinematicSequenceComponent::ApplyBindings(ALevelSequenceActor* SequenceActor, const TArray<FCinematicSequenceBinding>& Bindings)
{
	for (const FCinematicSequenceBinding& Binding : Bindings)
	{
		if (Binding.BindingName.IsNone())
		{
			continue;
		}
		AActor* Actor = ResolveBindingActor(Binding);
		bool bSpawned = false;
		if (Actor == nullptr && Binding.ActorClass.Get() != nullptr)
		{
			Actor = SpawnBindingActor(Binding.ActorClass.Get());
			bSpawned = true;
			if (Actor == nullptr)
			{
				continue;
			}
		}
		AddSequenceBinding(SequenceActor, Binding.BindingName, Actor);
		if (bSpawned)
		{
			// Only actors spawned for a binding are listed here; found ones belong to the world
			// and survive StopCinematic.
			DestroyableActors.Add(Actor);
		}
		// An entry is recorded even when no actor was found or the binding failed; later passes
		// skip entries without a live actor.
		FBindingEntry Entry;
		Entry.SequenceActor = SequenceActor;
		Entry.Actor = Actor;
		// The parent is noted before playback attaches the actor to the sequence actor, so that
		// FinishSequence can restore it.
		Entry.AttachParent = Actor != nullptr ? Actor->GetAttachParentActor() : nullptr;
		Entry.Binding = Binding;
		BindingEntries.Add(MoveTemp(Entry));
	}
}

void UCinematicSequenceComponent::StartSequenceByActor(ALevelSequenceActor* SequenceActor, ASequenceCinematicPlayer* Player)
{
	EnsureSequenceLoaded(SequenceActor);
	ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor);
	if (SequencePlayer == nullptr || !IsLive(SequencePlayer->GetSequence()))
	{
		return;
	}
	SequenceActors.Add(SequenceActor);
	// A null driver is added as well, because the index must match the one in SequenceActors.
	SequencePlayers.Add(Player);
	SequencePlayer->JumpToSeconds(0.f);
	const float StartTime = SequenceActor->PlaybackSettings.StartTime;
	// A positive start time in the playback settings wins: 2.5 starts at 2.5 seconds, while 0
	// starts at the sequence's own start.
	SequencePlayer->PlayToSeconds(StartTime > 0.f ? StartTime : SequencePlayer->GetStartTime());
	AttachBoundActors(SequenceActor);
	ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	// Handlers run after the attachment and before Play, so they find their actors in place and
	// can still prepare them before playback proceeds.
	ForEachBindingHandler([this, Cinematic](UObject& Handler) { ICinematicBindingInterface::Execute_BindingStartCinematic(&Handler, Cinematic, this); });
	SequencePlayer->Play();
	if (IsLive(Player))
	{
		Player->StartPlayer(Cinematic, SequencePlayer);
	}
}

void UCinematicSequenceComponent::AttachBoundActors(ALevelSequenceActor* SequenceActor)
{
	for (const FBindingEntry& Entry : BindingEntries)
	{
		AActor* Actor = Entry.Actor.Get();
		const FCinematicSequenceBinding& Binding = Entry.Binding;
		if (Entry.SequenceActor.Get() != SequenceActor || !IsLive(Actor) || !Binding.bAttachmentEnabled)
		{
			continue;
		}
		const bool bSnaps = Binding.bAttachmentSnapLocation || Binding.bAttachmentSnapRotation;
		// Velocity left from gameplay would otherwise carry a character away from the spot it is
		// about to be snapped to.
		if (const ACharacter* Character = Cast<ACharacter>(Actor); bSnaps && Character != nullptr && Character->GetCharacterMovement() != nullptr)
		{
			Character->GetCharacterMovement()->StopMovementImmediately();
		}
		// A part that does not snap keeps its world value, so snapping the location alone leaves
		// the actor facing as before. Scale never snaps.
		const FAttachmentTransformRules Rules(Binding.bAttachmentSnapLocation ? EAttachmentRule::SnapToTarget : EAttachmentRule::KeepWorld,
			Binding.bAttachmentSnapRotation ? EAttachmentRule::SnapToTarget : EAttachmentRule::KeepWorld, EAttachmentRule::KeepWorld, false);
		Actor->AttachToActor(SequenceActor, Rules);
		// The offsets are set after attaching, because snapping zeroes them. They are in the
		// sequence actor's space: with that actor unrotated at (100, 0, 0), an offset of (0, 50,
		// 0) puts the root at (100, 50, 0).
		if (USceneComponent* Root = Actor->GetRootComponent())
		{
			if (Binding.bAttachmentSnapLocation)
			{
				Root->SetRelativeLocation(Binding.AttachmentSnapRelativeLocation);
			}
			if (Binding.bAttachmentSnapRotation)
			{
				Root->SetRelativeRotation(Binding.AttachmentSnapRelativeRotation);
			}
		}
	}
}

ALevelSequenceActor* UCinematicSequenceComponent::StartSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, ASequenceCinematicPlayer* Player)
{
	ALevelSequenceActor* SequenceActor = SpawnSequence(LevelSequence, {}, {});
	if (SequenceActor != nullptr)
	{
		StartSequenceByActor(SequenceActor, Player);
	}
	return SequenceActor;
}

ALevelSequenceActor* UCinematicSequenceComponent::StartSequenceByTag(FName SequenceTag, ASequenceCinematicPlayer* Player)
{
	if (GetWorld() == nullptr)
	{
		return nullptr;
	}
	for (TActorIterator<AActor> It(GetWorld()); It; ++It)
	{
		if (It->ActorHasTag(SequenceTag))
		{
			// The first tagged actor decides, even when it plays no sequence.
			ALevelSequenceActor* SequenceActor = AsSequenceActor(*It);
			if (SequenceActor != nullptr)
			{
				StartSequenceByActor(SequenceActor, Player);
			}
			return SequenceActor;
		}
	}
	return nullptr;
}

void UCinematicSequenceComponent::StopSequence(ALevelSequenceActor* SequenceActor)
{
	if (ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor))
	{
		SequencePlayer->Stop();
	}
	const int32 Index = SequenceActors.Find(SequenceActor);
	if (Index != INDEX_NONE)
	{
		// Both arrays lose the same index by swapping, so the pairs survive: removing index 0 from
		// A, B, C leaves C, B in each. The binding entries stay, and FinishSequence still puts
		// those actors back.
		SequenceActors.RemoveAtSwap(Index);
		if (SequencePlayers.IsValidIndex(Index))
		{
			SequencePlayers.RemoveAtSwap(Index);
		}
	}
	const int32 Spawned = SpawnedSequenceActors.Find(SequenceActor);
	// A sequence actor placed in the level is only stopped; one spawned by this component is
	// destroyed too.
	if (Spawned != INDEX_NONE)
	{
		SpawnedSequenceActors.RemoveAtSwap(Spawned);
		SequenceActor->Destroy();
	}
}

bool UCinematicSequenceComponent::EndSequence(ALevelSequenceActor* SequenceActor)
{
	ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor);
	if (SequencePlayer == nullptr)
	{
		return false;
	}
	// The target lies the configured number of frames before the end: an end of 10 seconds at 30
	// frames per second with offset 1 gives about 9.967. An offset of zero or less plays to the
	// end itself.
	float Target = SequencePlayer->GetEndTime();
	const int32 Offset = CVarEndSequenceOffset.GetValueOnGameThread();
	if (Offset > 0)
	{
		Target -= static_cast<float>(Offset) / SequencePlayer->GetFrameRate();
	}
	SequencePlayer->PlayToSeconds(Target);
	return true;
}

void UCinematicSequenceComponent::FinishSequence()
{
	// Runs once per cinematic; CompleteCinematic clears the flag.
	if (bSequencesFinished)
	{
		return;
	}
	bSequencesFinished = true;
	// Sequences still playing or paused are moved to their closing frames first, so that the
	// transforms read below are those of the final pose, even when the cinematic ends early.
	for (AActor* Actor : SequenceActors)
	{
		const ULevelSequencePlayer* SequencePlayer = PlayerOf(AsSequenceActor(Actor));
		if (SequencePlayer != nullptr && (SequencePlayer->IsPlaying() || SequencePlayer->IsPaused()))
		{
			EndSequence(AsSequenceActor(Actor));
		}
	}
	for (FBindingEntry& Entry : BindingEntries)
	{
		AActor* Actor = Entry.Actor.Get();
		if (!IsLive(Actor))
		{
			continue;
		}
		// The transform must be read while the sequence still holds the actor, before it is
		// detached and before playback stops.
		if (Entry.Binding.bKeepTransform)
		{
			ComputeKeptTransform(Entry);
		}
		// Either way the actor keeps its world transform: it returns to the parent it had at
		// set-up, or stands free when it had none or the parent is gone.
		if (AActor* Parent = Entry.AttachParent.Get(); IsLive(Parent))
		{
			Actor->AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform);
		}
		else
		{
			Actor->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
		}
	}
	ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	for (int32 Index = 0; Index < SequenceActors.Num(); ++Index)
	{
		ULevelSequencePlayer* SequencePlayer = PlayerOf(AsSequenceActor(SequenceActors[Index]));
		if (SequencePlayer != nullptr)
		{
			SequencePlayer->GoToEndAndStop();
		}
		ASequenceCinematicPlayer* Player = SequencePlayers.IsValidIndex(Index) ? SequencePlayers[Index] : nullptr;
		if (IsLive(Player))
		{
			// The driver is told even when its sequence player is gone, in which case it receives
			// null.
			Player->StopPlayer(Cinematic, SequencePlayer);
		}
	}
	// Written back last, because stopping a sequence can restore the state an actor had before it
	// and so undo an earlier write.
	for (const FBindingEntry& Entry : BindingEntries)
	{
		AActor* Actor = Entry.Actor.Get();
		if (IsLive(Actor) && Entry.Binding.bKeepTransform)
		{
			Actor->SetActorLocationAndRotation(Entry.KeptLocation, Entry.KeptRotation);
		}
	}
}

// Works out where the actor must stand so that its mesh stays where the animation left it. Actors
// that are not characters, and bindings with neither mesh flag, keep their plain transform. The
// caller has checked that the entry's actor is live.
void UCinematicSequenceComponent::ComputeKeptTransform(FBindingEntry& Entry) const
{
	AActor* Actor = Entry.Actor.Get();
	Entry.KeptLocation = Actor->GetActorLocation();
	Entry.KeptRotation = Actor->GetActorRotation();
	const ACharacter* Character = Cast<ACharacter>(Actor);
	const USkeletalMeshComponent* Mesh = Character != nullptr ? Character->GetMesh() : nullptr;
	if (Mesh == nullptr || !(Entry.Binding.bKeepUsesSocketTransform || Entry.Binding.bKeepUsesMeshTransform))
	{
		return;
	}
	// The socket wins when both flags are set; it follows root motion in the pose, which the
	// component's own transform does not show.
	const bool bSocket = Entry.Binding.bKeepUsesSocketTransform;
	const FVector Location = bSocket ? Mesh->GetSocketLocation(RootSocketName) : Mesh->GetComponentLocation();
	const FQuat Rotation = bSocket ? Mesh->GetSocketRotation(RootSocketName).Quaternion() : Mesh->GetComponentQuat();
	// The mesh's offset from the actor, taken off component by component (not rotated).
	Entry.KeptLocation = Location - Mesh->GetRelativeLocation();
	// Undoes the mesh's own turn: a mesh facing yaw 0 in the world with a relative yaw of -90
	// gives the actor yaw 90.
	Entry.KeptRotation = (Rotation * Mesh->GetRelativeRotation().Quaternion().Inverse()).Rotator();
}

void UCinematicSequenceComponent::TickCinematic_Implementation(float DeltaTime)
{
	ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	for (int32 Index = 0; Index < SequenceActors.Num(); ++Index)
	{
		ASequenceCinematicPlayer* Player = SequencePlayers.IsValidIndex(Index) ? SequencePlayers[Index] : nullptr;
		ULevelSequencePlayer* SequencePlayer = PlayerOf(AsSequenceActor(SequenceActors[Index]));
		// A sequence without a live driver is left to play at its own rate.
		if (IsLive(Player) && SequencePlayer != nullptr)
		{
			SequencePlayer->PlayToSeconds(Player->GetSequencePosition(Cinematic, SequencePlayer));
		}
	}
}

void UCinematicSequenceComponent::SkipCinematic_Implementation(FName SkipGate)
{
	ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	// The skip is only passed on to the handlers with its gate; no sequence is moved here.
	ForEachBindingHandler([this, Cinematic, SkipGate](UObject& Handler) { ICinematicBindingInterface::Execute_BindingSkipCinematic(&Handler, Cinematic, this, SkipGate); });
}

void UCinematicSequenceComponent::PrepareStopCinematic_Implementation()
{
	FinishSequence();
	ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	// Handlers come after FinishSequence, so they see actors already released and placed, and
	// before the resets, since the visit reads BindingEntries.
	ForEachBindingHandler([this, Cinematic](UObject& Handler) { ICinematicBindingInterface::Execute_BindingStopCinematic(&Handler, Cinematic, this); });
	BindingEntries.Reset();
	SequenceActors.Reset();
	SequencePlayers.Reset();
}

void UCinematicSequenceComponent::StopCinematic_Implementation()
{
	// Spawned bound actors live until this step, so between PrepareStopCinematic and here
	// GetBindingActor and GetSpawnedActorOfClass still find them.
	for (AActor* Actor : DestroyableActors)
	{
		if (IsLive(Actor))
		{
			Actor->Destroy();
		}
	}
	DestroyableActors.Reset();
	SpawnedActors.Reset();
	BindingActors.Reset();
}

void UCinematicSequenceComponent::CompleteCinematic_Implementation()
{
	for (AActor* Actor : SpawnedSequenceActors)
	{
		if (IsLive(Actor))
		{
			Actor->Destroy();
		}
	}
	SpawnedSequenceActors.Reset();
	// Without this reset the next cinematic on this component would skip its whole FinishSequence.
	bSequencesFinished = false;
}

void UCinematicSequenceComponent::ForEachBindingHandler(TFunctionRef<void(UObject&)> Visit) const
{
	// A handler may change the entries.
	TArray<TWeakObjectPtr<AActor>> Actors;
	for (const FBindingEntry& Entry : BindingEntries)
	{
		Actors.Add(Entry.Actor);
	}
	// The weak pointers let the loop pass over an actor that an earlier handler destroyed. An
	// actor bound by two entries is visited twice.
	for (const TWeakObjectPtr<AActor>& Weak : Actors)
	{
		AActor* Actor = Weak.Get();
		if (!IsLive(Actor))
		{
			continue;
		}
		if (Actor->GetClass()->ImplementsInterface(UCinematicBindingInterface::StaticClass()))
		{
			Visit(*Actor);
		}
		for (UActorComponent* Component : Actor->GetComponents())
		{
			if (IsLive(Component) && Component->GetClass()->ImplementsInterface(UCinematicBindingInterface::StaticClass()))
			{
				Visit(*Component);
			}
		}
	}
}

bool UCinematicSequenceComponent::IsSequencePlaying(ALevelSequenceActor* SequenceActor) const
{
	const ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor);
	return SequencePlayer != nullptr && SequencePlayer->IsPlaying();
}

bool UCinematicSequenceComponent::IsSequencePlaybackEndWithin(ALevelSequenceActor* SequenceActor, float Duration) const
{
	const ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor);
	// With an end of 10 seconds and a duration of 0.7 this holds from 9.3 on. A duration longer
	// than the end time gives a threshold of 0 instead of a negative one.
	return SequencePlayer != nullptr && static_cast<float>(SequencePlayer->GetCurrentTime().AsSeconds()) >= FMath::Max(SequencePlayer->GetEndTime() - Duration, 0.f);
}

float UCinematicSequenceComponent::GetSequencePlaybackPercentage(ALevelSequenceActor* SequenceActor) const
{
	const ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor);
	if (SequencePlayer == nullptr)
	{
		return 0.f;
	}
	const float Start = SequencePlayer->GetStartTime();
	const float End = SequencePlayer->GetEndTime();
	const float Now = static_cast<float>(SequencePlayer->GetCurrentTime().AsSeconds());
	// A sequence of no length would divide by zero below, so it is either not begun or complete.
	if (Start == End)
	{
		return Now >= End ? 1.f : 0.f;
	}
	// The result is a fraction from 0 to 1: start 2, end 12 and now 7 give 0.5. With the start
	// after the end it is turned round: start 10, end 0 and now 8 give 0.2, returned as 0.8.
	const float Fraction = FMath::Clamp((Now - Start) / (End - Start), 0.f, 1.f);
	return Start > End ? 1.f - Fraction : Fraction;
}

bool UCinematicSequenceComponent::IsSkippable() const
{
	// A soft sequence is still loading; ClearSoftState lifts this refusal once the load succeeds
	// or fails.
	if (IsLive(SoftSequenceActor))
	{
		return false;
	}
	const ACinematicActor* Cinematic = Cast<ACinematicActor>(GetOwner());
	const float SkipFade = Cinematic != nullptr ? Cinematic->FadeSkipOutDuration : 0.f;
	if (SkipFade <= 0.f)
	{
		return true;
	}
	// One sequence is enough to refuse. With a skip fade of 0.5 seconds a playing 10-second
	// sequence refuses from 9.3 on, while a paused one does not. A sequence whose player is gone
	// refuses as well.
	for (AActor* Actor : SequenceActors)
	{
		ALevelSequenceActor* SequenceActor = AsSequenceActor(Actor);
		const ULevelSequencePlayer* SequencePlayer = PlayerOf(SequenceActor);
		// It would end during the skip's fade-out anyway.
		if (SequencePlayer == nullptr || (IsSequencePlaybackEndWithin(SequenceActor, SkipFade + SkipEndMargin) && SequencePlayer->IsPlaying()))
		{
			return false;
		}
	}
	return true;
}

// ---- Soft sequences

void UCinematicSequenceComponent::LoadSoftSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, FLoadSoftSequenceSignature Completed)
{
	LoadSoftSequencePath(LevelSequence.ToSoftObjectPath(), Completed);
}

void UCinematicSequenceComponent::LoadSoftSequencePath(FSoftObjectPath LevelSequence, FLoadSoftSequenceSignature Completed)
{
	// An asset already in memory completes inside this call, so callers must have stored their
	// state before calling.
	if (ULevelSequence* Resolved = Cast<ULevelSequence>(LevelSequence.ResolveObject()))
	{
		Completed.ExecuteIfBound(Resolved, LevelSequence);
		return;
	}
	// While other packages are streaming in, a blocking load would make the game wait for them, so
	// this one is queued instead. The object is resolved again when the package arrives, and a
	// failed load yields null.
	if (IsAsyncLoading())
	{
		LoadPackageAsync(LevelSequence.GetLongPackageName(), FLoadPackageAsyncDelegate::CreateLambda([LevelSequence, Completed](const FName&, UPackage*, EAsyncLoadingResult::Type) {
			Completed.ExecuteIfBound(Cast<ULevelSequence>(LevelSequence.ResolveObject()), LevelSequence);
		}));
		return;
	}
	// A null path reports null without trying to load.
	Completed.ExecuteIfBound(LevelSequence.IsNull() ? nullptr : LoadObject<ULevelSequence>(nullptr, *LevelSequence.ToString()), LevelSequence);
}

void UCinematicSequenceComponent::SetupSoftSequence(ALevelSequenceActor* SequenceActor, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers,
	FSpawnSoftSequenceSignature Completed)
{
	if (SequenceActor == nullptr)
	{
		return;
	}
	// There is one set of soft members, so the next request has to wait until HandleSequenceLoaded
	// has cleared them. They are filled before loading because the answer may arrive at once.
	SoftSequenceActor = SequenceActor;
	SoftSequencePath = SequenceActor->LevelSequence;
	SoftBindings = Bindings;
	SoftEventReceivers.Reset();
	for (AActor* Receiver : EventReceivers)
	{
		SoftEventReceivers.Add(Receiver);
	}
	SoftCompleted = Completed;
	// This actor is the caller's: its spawning is not finished again after the load, and a failed
	// load leaves it standing.
	bSoftActorSpawned = false;
	FLoadSoftSequenceSignature Loaded;
	Loaded.BindDynamic(this, &UCinematicSequenceComponent::HandleSequenceLoaded);
	LoadSoftSequencePath(SoftSequencePath, Loaded);
}

void UCinematicSequenceComponent::SpawnSoftSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers,
	FSpawnSoftSequenceSignature Completed)
{
	if (LevelSequence.IsNull())
	{
		return;
	}
	ALevelSequenceActor* SequenceActor = SpawnSequenceActorDeferred();
	if (SequenceActor == nullptr)
	{
		return;
	}
	SoftSequenceActor = SequenceActor;
	SoftSequencePath = LevelSequence.ToSoftObjectPath();
	SoftBindings = Bindings;
	SoftEventReceivers.Reset();
	for (AActor* Receiver : EventReceivers)
	{
		SoftEventReceivers.Add(Receiver);
	}
	SoftCompleted = Completed;
	bSoftActorSpawned = true;
	FLoadSoftSequenceSignature Loaded;
	// The dynamic delegate holds the component weakly, so a load that ends after the component is
	// destroyed calls nothing.
	Loaded.BindDynamic(this, &UCinematicSequenceComponent::HandleSequenceLoaded);
	LoadSoftSequencePath(SoftSequencePath, Loaded);
}

void UCinematicSequenceComponent::HandleSequenceLoaded(ULevelSequence* LevelSequenceObject, const FSoftObjectPath& LevelSequencePath)
{
	ALevelSequenceActor* SequenceActor = AsSequenceActor(SoftSequenceActor);
	if (LevelSequenceObject == nullptr || SequenceActor == nullptr)
	{
		// The load failed: say so, take back what was spawned for it, and let the cinematic go on
		// (and be skipped) without it.
		DestroySoftActorWeSpawned();
		// Copied first because ClearSoftState unbinds the stored delegate. Calling it after the
		// clear lets the listener request another soft sequence straight away.
		const FSpawnSoftSequenceSignature Completed = SoftCompleted;
		ClearSoftState();
		Completed.ExecuteIfBound(nullptr);
		return;
	}
	if (bSoftActorSpawned)
	{
		// The actor gets its sequence and player before spawning finishes, so its BeginPlay runs
		// with both in place.
		SequenceActor->LevelSequence = SoftSequencePath;
		SequenceActor->InitializePlayer();
		SequenceActor->SetReplicates(false);
		SequenceActor->SetReplicatePlayback(false);
		SequenceActor->FinishSpawning(GetOwner()->GetActorTransform());
	}
	// Without a player there is nothing to bind into, yet the listener below still receives the
	// actor.
	if (SequenceActor->SequencePlayer != nullptr)
	{
		TArray<AActor*> Receivers;
		for (UObject* Receiver : SoftEventReceivers)
		{
			Receivers.Add(Cast<AActor>(Receiver));
		}
		SetupSequence(SequenceActor, SoftBindings, Receivers);
	}
	const FSpawnSoftSequenceSignature Completed = SoftCompleted;
	ClearSoftState();
	Completed.ExecuteIfBound(SequenceActor);
}

void UCinematicSequenceComponent::DestroySoftActorWeSpawned()
{
	AActor* SequenceActor = SoftSequenceActor;
	// A sequence actor handed in through SetupSoftSequence is left alone. A spawned one leaves the
	// list before it is destroyed, so CompleteCinematic does not meet it again.
	if (bSoftActorSpawned && IsLive(SequenceActor))
	{
		SpawnedSequenceActors.RemoveSwap(SequenceActor);
		SequenceActor->Destroy();
	}
}

void UCinematicSequenceComponent::ClearSoftState()
{
	SoftCompleted.Clear();
	SoftSequencePath.Reset();
	SoftSequenceActor = nullptr;
	SoftBindings.Reset();
	SoftEventReceivers.Reset();
	bSoftActorSpawned = false;
}
