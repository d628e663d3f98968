/*
 * Runs perception for one world: it holds a slot per listener and one sense object per sense
 * class, and drives both after the world's actors have ticked. An update ages the listeners'
 * stimuli, lets the senses work, then has the listeners process what was queued through
 * RegisterStimulus. A listener's id is its slot number and a sense's position in Senses is its
 * id's index, so both arrays may hold gaps that have to be skipped.
 */
#include "Perception/AIPerceptionSystem.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AISense.h"
#include "Perception/AISenseConfig.h"

void UAIPerceptionSystem::Initialize()
{
	// This delegate fires for every world, so OnWorldPostActorTick compares the world before it
	// updates.
	PostActorTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UAIPerceptionSystem::OnWorldPostActorTick);
	if (UWorld* World = GetWorld())
	{
		ActorSpawnedHandle = World->AddOnActorSpawnedHandler(FOnActorSpawned::FDelegate::CreateUObject(this, &UAIPerceptionSystem::OnActorSpawned));
	}
}

void UAIPerceptionSystem::Deinitialize()
{
	FWorldDelegates::OnWorldPostActorTick.Remove(PostActorTickHandle);
	PostActorTickHandle.Reset();
	if (UWorld* World = GetWorld())
	{
		World->RemoveOnActorSpawnedHandler(ActorSpawnedHandle);
	}
	ActorSpawnedHandle.Reset();
	Listeners.Reset();
}

UAIPerceptionSystem* UAIPerceptionSystem::GetCurrent(UWorld* World)
{
	return World != nullptr ? World->GetSubsystem<UAIPerceptionSystem>() : nullptr;
}

UAIPerceptionSystem* UAIPerceptionSystem::GetCurrent(const UObject* WorldContextObject)
{
	return GetCurrent(WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr);
}

UAISense* UAIPerceptionSystem::GetOrCreateSense(TSubclassOf<UAISense> SenseClass)
{
	const FAISenseID SenseID = FAISenseID::FromSenseClass(SenseClass);
	if (!SenseID.IsValid())
	{
		return nullptr;
	}
	if (UAISense* Existing = GetSense(SenseID))
	{
		return Existing;
	}
	if (Senses.Num() <= SenseID.Index)
	{
		// The array is indexed by sense id: with two entries, creating sense 4 grows it to five
		// and leaves 2 and 3 null.
		Senses.SetNumZeroed(SenseID.Index + 1);
	}
	UAISense* Sense = NewObject<UAISense>(this, SenseClass.Get());
	Senses[SenseID.Index] = Sense;
	if (Sense->WantsAllPawnsAsSources())
	{
		// Catches up on pawns that spawned before this sense existed; later ones come through
		// OnActorSpawned.
		for (TActorIterator<APawn> It(GetWorld()); It; ++It)
		{
			if (IsValid(*It))
			{
				Sense->RegisterSource(**It);
			}
		}
	}
	return Sense;
}

void UAIPerceptionSystem::OnActorSpawned(AActor* Actor)
{
	if (Cast<APawn>(Actor) == nullptr)
	{
		return;
	}
	for (UAISense* Sense : Senses)
	{
		if (Sense != nullptr && Sense->WantsAllPawnsAsSources())
		{
			Sense->RegisterSource(*Actor);
		}
	}
}

void UAIPerceptionSystem::UpdateListener(UAIPerceptionComponent& Listener)
{
	FPerceptionListenerID ID = Listener.GetListenerId();
	// The stored id counts only if that slot still holds this very listener; a fresh component has
	// INDEX_NONE, which is no valid index.
	if (!Listeners.IsValidIndex(ID) || Listeners[ID].Listener.Get() != &Listener)
	{
		ID = INDEX_NONE;
		for (int32 Slot = 0; Slot < Listeners.Num() && ID == INDEX_NONE; ++Slot)
		{
			// Takes the lowest free slot: with 0 and 2 in use and 1 free, the id becomes 1.
			ID = Listeners[Slot].IsValid() ? INDEX_NONE : Slot;
		}
		if (ID == INDEX_NONE)
		{
			ID = Listeners.AddDefaulted();
		}
		Listeners[ID].Listener = &Listener;
		Listeners[ID].ListenerID = ID;
		Listener.StoreListenerId(ID);
	}
	// Taken only now, because AddDefaulted above may move the array.
	FPerceptionListener& Record = Listeners[ID];
	RefreshListener(Record);
	for (const UAISenseConfig* Config : Listener.GetSensesConfig())
	{
		if (Config != nullptr)
		{
			GetOrCreateSense(Config->GetSenseImplementation());
		}
	}
	// Told after the configured senses have been created, so a sense made just now hears of the
	// listener too.
	for (UAISense* Sense : Senses)
	{
		if (Sense != nullptr)
		{
			Sense->OnListenerUpdated(Record);
		}
	}
}

void UAIPerceptionSystem::UnregisterListener(UAIPerceptionComponent& Listener)
{
	const FPerceptionListenerID ID = Listener.GetListenerId();
	// Get(true) also returns a component already marked for destruction, which it may be when
	// EndPlay calls this.
	if (!Listeners.IsValidIndex(ID) || Listeners[ID].Listener.Get(true) != &Listener)
	{
		return;
	}
	// Senses let go of the id before the slot is emptied, since UpdateListener may hand the same
	// id to another component.
	for (UAISense* Sense : Senses)
	{
		if (Sense != nullptr)
		{
			Sense->OnListenerRemoved(ID);
		}
	}
	Listeners[ID] = FPerceptionListener();
	Listener.StoreListenerId(INDEX_NONE);
}

void UAIPerceptionSystem::OnListenerForgetsAll(const UAIPerceptionComponent& Listener)
{
	const FPerceptionListenerID ID = Listener.GetListenerId();
	if (!Listeners.IsValidIndex(ID) || Listeners[ID].Listener.Get() != &Listener)
	{
		return;
	}
	for (UAISense* Sense : Senses)
	{
		if (Sense != nullptr)
		{
			Sense->OnListenerForgetsAll(ID);
		}
	}
}

void UAIPerceptionSystem::RegisterSource(TSubclassOf<UAISense> Sense, AActor& SourceActor)
{
	if (UAISense* SenseInstance = GetOrCreateSense(Sense))
	{
		SenseInstance->RegisterSource(SourceActor);
	}
}

void UAIPerceptionSystem::UnregisterSource(AActor& SourceActor, TSubclassOf<UAISense> Sense)
{
	for (UAISense* SenseInstance : Senses)
	{
		// Compares the exact class, so a subclass of Sense is left registered; a null class
		// matches every sense.
		if (SenseInstance != nullptr && (Sense.Get() == nullptr || SenseInstance->GetClass() == Sense.Get()))
		{
			SenseInstance->UnregisterSource(SourceActor);
		}
	}
}

bool UAIPerceptionSystem::RegisterPerceptionStimuliSource(UObject* WorldContextObject, TSubclassOf<UAISense> Sense, AActor* Target)
{
	UAIPerceptionSystem* System = GetCurrent(WorldContextObject);
	if (System == nullptr || !IsValid(Target) || Sense.Get() == nullptr)
	{
		return false;
	}
	System->RegisterSource(Sense, *Target);
	return true;
}

void UAIPerceptionSystem::RegisterStimulus(FPerceptionListenerID ListenerID, AActor& Source, const FAIStimulus& Stimulus)
{
	if (const FPerceptionListener* Record = GetListener(ListenerID))
	{
		if (UAIPerceptionComponent* Listener = Record->Listener.Get())
		{
			Listener->RegisterStimulus(Source, Stimulus);
		}
	}
}

void UAIPerceptionSystem::RefreshListener(FPerceptionListener& Record) const
{
	const UAIPerceptionComponent* Listener = Record.Listener.Get();
	if (Listener == nullptr)
	{
		return;
	}
	const AActor* Body = Listener->GetBodyActor();
	UAIPerceptionComponent::GetEyesOf(Body, Record.CachedLocation, Record.CachedDirection);
	Record.TeamIdentifier = Listener->GetTeamIdentifier();
	Record.BodyActor = Body;
	Record.RefreshedInUpdate = UpdateSerial;
}

void UAIPerceptionSystem::OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds)
{
	// Pause ticks are left out, so stimuli do not age while the game is paused.
	if (World == GetWorld() && TickType != LEVELTICK_PauseTick)
	{
		Update(DeltaSeconds);
	}
}

void UAIPerceptionSystem::Update(float DeltaSeconds)
{
	// Every record is stale from here on; the senses refresh the ones they ask for.
	++UpdateSerial;
	for (FPerceptionListener& Record : Listeners)
	{
		if (!Record.IsValid())
		{
			continue;
		}
		UAIPerceptionComponent* Listener = Record.Listener.Get();
		if (Listener == nullptr)
		{
			// Destroyed without unregistering: its slot and its senses' work go.
			for (UAISense* Sense : Senses)
			{
				if (Sense != nullptr)
				{
					Sense->OnListenerRemoved(Record.ListenerID);
				}
			}
			Record = FPerceptionListener();
			continue;
		}
		// Ageing comes before the senses run, so a stimulus they queue in this update is first
		// aged in the next one.
		Listener->AgeStimuli(DeltaSeconds);
	}
	for (UAISense* Sense : Senses)
	{
		if (Sense != nullptr)
		{
			Sense->Update();
		}
	}
	// Ageing and the senses run no game code, so a listener looks for dead data again only once an
	// earlier listener's handlers ran (they may destroy what it knows).
	bool bGameRan = false;
	for (const FPerceptionListener& Record : Listeners)
	{
		if (UAIPerceptionComponent* Listener = Record.IsValid() ? Record.Listener.Get() : nullptr)
		{
			// The |= operator has no short circuit, so listeners still process their queues after
			// one returned true; from then on the later ones are passed true.
			bGameRan |= Listener->ProcessStimuli(bGameRan);
		}
	}
}
