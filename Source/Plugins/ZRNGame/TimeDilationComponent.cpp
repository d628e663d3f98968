/*
 * Drives one actor's CustomTimeDilation from a stack of passing dilations. The methods that change
 * names or entries end in ApplyToOwner, which recomputes the product and writes it if it moved;
 * the tick ages the entries and does the same. A push switches the tick on, and the call that
 * finds the stack empty switches it off.
 */
#include "TimeDilationComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

UTimeDilationComponent::UTimeDilationComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UTimeDilationComponent::AddTimeDilationName(FName Name)
{
	TimeDilationNames.AddUnique(Name);
	ApplyToOwner();
}

// Entries under the name stay live and keep ageing, so adding it again brings back whatever time
// they have left.
void UTimeDilationComponent::RemoveTimeDilationName(FName Name)
{
	TimeDilationNames.Remove(Name);
	ApplyToOwner();
}

int32 UTimeDilationComponent::PushTimeDilation(const FTransientTimeDilation& Dilation)
{
	const int32 Id = Entries.Push(Dilation);
	ApplyToOwner();
	return Id;
}

bool UTimeDilationComponent::PopTimeDilation(int32 Id)
{
	if (!Entries.Pop(Id))
	{
		return false;
	}
	ApplyToOwner();
	return true;
}

bool UTimeDilationComponent::HasTimeDilation(int32 Id) const
{
	return Entries.Contains(Id);
}

float UTimeDilationComponent::GetTimeDilation() const
{
	return Entries.GetProduct([this](const FTransientTimeDilation& Dilation) { return TimeDilationNames.Contains(Dilation.Name); });
}

void UTimeDilationComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The tick's own time is slowed by the owner's dilation: a stop must not lengthen itself.
	const UWorld* World = GetWorld();
	Entries.Advance(World != nullptr ? World->DeltaRealTimeSeconds : DeltaTime);
	ApplyToOwner();
}

void UTimeDilationComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The product of no entries is 1, so the owner returns to normal speed if this component had
	// changed it.
	Entries.Reset();
	ApplyToOwner();
	Super::EndPlay(EndPlayReason);
}

void UTimeDilationComponent::ApplyToOwner()
{
	// Comes before the early return: the last entry can go without moving the speed, and the tick
	// must stop then too.
	SetComponentTickEnabled(Entries.Num() > 0);
	AActor* Owner = GetOwner();
	const float Speed = GetTimeDilation();
	if (Owner == nullptr || Speed == AppliedDilation)
	{
		return;
	}
	Owner->CustomTimeDilation = Speed;
	AppliedDilation = Speed;
}
