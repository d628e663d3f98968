/*
 * Takes a component through registration, activation, initialisation and play, and back again.
 * RegisterComponentWithWorld does the work of joining a world and, when the owner is already
 * initialised or playing, catches the component up with it. DestroyComponent unwinds only the
 * stages whose flags are set, ending with removal from the owner. Ticking follows the same path:
 * tick functions go into the owner's level once the component is registered, and Activate and
 * Deactivate switch the primary one on and off.
 */
#include "Components/ActorComponent.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

UActorComponent::UActorComponent()
{
	InitComponentDefaults();
}

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
	InitComponentDefaults();
}

void UActorComponent::InitComponentDefaults()
{
	// The nearest actor up the outer chain, so a component nested inside another object still
	// finds its actor; null when there is none.
	OwnerPrivate = GetTypedOuter<AActor>();
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	bAutoActivate = false;
	bWantsInitializeComponent = false;
	bIsActive = false;
	bReplicates = false;
	// Default objects and archetypes are templates, so they never join an actor's list of owned
	// components.
	if (OwnerPrivate != nullptr && !HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

UWorld* UActorComponent::GetWorld() const
{
	// A registered component answers with the world it was registered in; before that, its owner's
	// world stands in.
	if (WorldPrivate != nullptr)
	{
		return WorldPrivate;
	}
	return OwnerPrivate != nullptr ? OwnerPrivate->GetWorld() : nullptr;
}

ENetRole UActorComponent::GetOwnerRole() const
{
	return OwnerPrivate != nullptr ? OwnerPrivate->GetLocalRole() : ROLE_None;
}

ENetMode UActorComponent::GetNetMode() const
{
	UWorld* World = GetWorld();
	return World != nullptr ? World->GetNetMode() : NM_Standalone;
}

ULevel* UActorComponent::GetComponentLevel() const
{
	return OwnerPrivate != nullptr ? OwnerPrivate->GetLevel() : nullptr;
}

void UActorComponent::RegisterComponent()
{
	if (OwnerPrivate != nullptr)
	{
		RegisterComponentWithWorld(OwnerPrivate->GetWorld());
	}
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	// Registering twice is harmless: the second call returns before OnRegister can run again.
	if (bRegistered || InWorld == nullptr || !IsValid(this))
	{
		return;
	}
	if (OwnerPrivate != nullptr && OwnerPrivate->IsActorBeingDestroyed())
	{
		return;
	}
	// Both are set before OnRegister so that overrides already see the component as registered and
	// GetWorld returns this world.
	WorldPrivate = InWorld;
	bRegistered = true;
	OnRegister();

	if (OwnerPrivate == nullptr)
	{
		return;
	}
	// Catch-up for an owner that is already initialised: activation comes first, then
	// InitializeComponent, and each is skipped if already done.
	if (OwnerPrivate->IsActorInitialized())
	{
		if (bAutoActivate && !IsActive())
		{
			Activate(true);
		}
		if (bWantsInitializeComponent && !bHasBeenInitialized)
		{
			InitializeComponent();
		}
	}
	// A component that arrives after its owner began play begins play at once.
	if ((OwnerPrivate->HasActorBegunPlay() || OwnerPrivate->IsActorBeginningPlay()) && !bHasBegunPlay)
	{
		// Must follow bRegistered being set, because RegisterComponentTickFunctions(true) does
		// nothing on an unregistered component.
		RegisterComponentTickFunctions(true);
		BeginPlay();
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	// Runs while WorldPrivate is still set, so overrides can still reach the world they are
	// leaving.
	OnUnregister();
	RegisterComponentTickFunctions(false);
	bRegistered = false;
	WorldPrivate = nullptr;
}

void UActorComponent::ReregisterComponent()
{
	// Read before unregistering, which clears WorldPrivate; a component without an owner would
	// otherwise have no world to return to.
	UWorld* World = GetWorld();
	UnregisterComponent();
	RegisterComponentWithWorld(World);
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bIsBeingDestroyed)
	{
		return;
	}
	// Set before any callback, so a DestroyComponent call made from EndPlay or a later step
	// returns at once.
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		// Comes before UnregisterComponent because EndPlay needs GetWorld to clear this
		// component's timers, and an ownerless component has only WorldPrivate to answer with.
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (bHasBeenInitialized)
	{
		UninitializeComponent();
	}
	UnregisterComponent();
	OnComponentDestroyed(false);
	if (OwnerPrivate != nullptr)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
}

bool UActorComponent::SetupTickFunction(FTickFunction& TickFunction)
{
	if (!TickFunction.bCanEverTick || HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		return false;
	}
	ULevel* Level = GetComponentLevel();
	if (Level == nullptr)
	{
		return false;
	}
	// Keeps a tick that was enabled earlier: with bStartWithTickEnabled false, an Activate during
	// registration still leaves it ticking.
	TickFunction.SetTickFunctionEnable(TickFunction.bStartWithTickEnabled || TickFunction.IsTickFunctionEnabled());
	TickFunction.RegisterTickFunction(Level);
	return true;
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	// Unregistering skips the bRegistered check and covers both tick functions, whether or not
	// they were ever set up.
	if (!bRegister)
	{
		PrimaryComponentTick.UnRegisterTickFunction();
		SecondaryComponentTick.UnRegisterTickFunction();
		return;
	}
	if (!bRegistered)
	{
		return;
	}
	PrimaryComponentTick.Target = this;
	SecondaryComponentTick.Target = this;
	SetupTickFunction(PrimaryComponentTick);
	SetupTickFunction(SecondaryComponentTick);
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick && !HasAnyFlags(RF_ClassDefaultObject))
	{
		PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

void UActorComponent::SetComponentSecondaryTickEnabled(bool bEnabled)
{
	if (SecondaryComponentTick.bCanEverTick && !HasAnyFlags(RF_ClassDefaultObject))
	{
		SecondaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

void UActorComponent::SetTickableWhenPaused(bool bTickableWhenPaused)
{
	PrimaryComponentTick.bTickEvenWhenPaused = bTickableWhenPaused;
}

void UActorComponent::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	// Only something that can tick is accepted as a prerequisite. Removal makes no such check, so
	// an entry can still be taken out after bCanEverTick changes.
	if (PrerequisiteActor != nullptr && PrerequisiteActor->PrimaryActorTick.bCanEverTick)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void UActorComponent::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrerequisiteComponent != nullptr && PrerequisiteComponent != this && PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void UActorComponent::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrerequisiteActor != nullptr)
	{
		PrimaryComponentTick.RemovePrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void UActorComponent::RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrerequisiteComponent != nullptr)
	{
		PrimaryComponentTick.RemovePrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void UActorComponent::Activate(bool bReset)
{
	// bReset bypasses ShouldActivate, so Activate(true) on an active component broadcasts
	// OnComponentActivated again.
	if (bReset || ShouldActivate())
	{
		SetComponentTickEnabled(true);
		SetActiveFlag(true);
		OnComponentActivated.Broadcast(this, bReset);
	}
}

void UActorComponent::Deactivate()
{
	// An inactive component is left alone, so repeated calls broadcast once.
	if (bIsActive)
	{
		SetComponentTickEnabled(false);
		SetActiveFlag(false);
		OnComponentDeactivated.Broadcast(this);
	}
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive)
	{
		Activate(bReset);
	}
	else
	{
		Deactivate();
	}
}

void UActorComponent::ToggleActive()
{
	SetActive(!bIsActive);
}

// One counter shared by all components. Both setters raise it even when the flag keeps its value,
// while InitComponentDefaults writes bReplicates without touching it.
uint32 UActorComponent::ReplicationSwitchSerial = 0;

void UActorComponent::SetIsReplicated(bool bShouldReplicate)
{
	bReplicates = bShouldReplicate;
	++ReplicationSwitchSerial;
}

void UActorComponent::SetIsReplicatedByDefault(bool bNewReplicates)
{
	bReplicates = bNewReplicates;
	++ReplicationSwitchSerial;
}

void UActorComponent::OnRep_IsActive()
{
	// Brings the tick in line with the received flag, without the broadcasts that Activate and
	// Deactivate make.
	SetComponentTickEnabled(IsActive());
}

void UActorComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// A subclass override has to call Super, or neither property is replicated for that class.
	DOREPLIFETIME(UActorComponent, bIsActive);
	DOREPLIFETIME(UActorComponent, bReplicates);
}
