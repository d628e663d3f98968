/*
 * Ties a sequence asset to the player that runs it. SetSequence or LoadSequence settles
 * LoadedSequence, with AcceptSequence as the gate for both; InitializePlayer then hands it to a
 * player owned by this actor, and Tick drives that player. Until InitializePlayer has succeeded
 * once there is no player, and ticking does nothing more than the base class does.
 */
#include "LevelSequenceActor.h"

#include "Components/SceneComponent.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelSequence, Log, All);

ALevelSequenceActor::ALevelSequenceActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
	PrimaryActorTick.bCanEverTick = true;
}

void ALevelSequenceActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (SequencePlayer != nullptr)
	{
		SequencePlayer->Update(DeltaSeconds);
	}
}

bool ALevelSequenceActor::AcceptSequence(ULevelSequence* Candidate)
{
	FString Why;
	// Null is turned down without a warning, so Candidate can be dereferenced below. The warning
	// flag belongs to the actor, so a second bad sequence is refused silently.
	if (Candidate == nullptr || Candidate->IsPlayable(Why))
	{
		return Candidate != nullptr;
	}
	if (!bWarnedUnplayable)
	{
		bWarnedUnplayable = true;
		UE_LOG(LogLevelSequence, Warning, TEXT("%s: sequence %s refused: %s"), *GetName(), *Candidate->GetPathName(), *Why);
	}
	return false;
}

void ALevelSequenceActor::SetSequence(ULevelSequence* InSequence)
{
	// The path is kept even when the sequence is refused, so LoadSequence will test it again.
	LevelSequence = InSequence != nullptr ? FSoftObjectPath(InSequence) : FSoftObjectPath();
	LoadedSequence = AcceptSequence(InSequence) ? InSequence : nullptr;
}

ULevelSequence* ALevelSequenceActor::LoadSequence()
{
	if (LoadedSequence == nullptr && !LevelSequence.IsNull())
	{
		ULevelSequence* Loaded = LoadObject<ULevelSequence>(nullptr, *LevelSequence.ToString());
		LoadedSequence = AcceptSequence(Loaded) ? Loaded : nullptr;
	}
	return LoadedSequence;
}

void ALevelSequenceActor::InitializePlayer()
{
	ULevelSequence* Sequence = LoadSequence();
	if (Sequence == nullptr)
	{
		return;
	}
	if (SequencePlayer == nullptr)
	{
		// An existing player is reused, so pointers to it and its OnFinished handlers outlive a
		// change of sequence.
		SequencePlayer = NewObject<ULevelSequencePlayer>(this);
	}
	SequencePlayer->Initialize(Sequence);
}

void ALevelSequenceActor::AddBinding(int32 BindingIndex, AActor* Actor, bool bAllowBindingsFromAsset)
{
	if (!IsValid(Actor))
	{
		return;
	}
	for (const FBoundActor& Bound : Bindings)
	{
		if (Bound.BindingIndex == BindingIndex && Bound.Actor.Get() == Actor)
		{
			return;
		}
	}
	Bindings.Add({BindingIndex, Actor});
}

TArray<AActor*> ALevelSequenceActor::GetBoundActors(int32 BindingIndex) const
{
	TArray<AActor*> Actors;
	for (const FBoundActor& Bound : Bindings)
	{
		// Actors are held weakly: a destroyed one is skipped here, though its entry stays in
		// Bindings.
		if (Bound.BindingIndex == BindingIndex && Bound.Actor.IsValid())
		{
			Actors.Add(Bound.Actor.Get());
		}
	}
	return Actors;
}
