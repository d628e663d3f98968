/*
 * Computes how passing dilations blend, keeps them in a stack under ids, and turns the world
 * track's product into the world settings' dilation. An entry's factor depends only on its own
 * values and its elapsed time, which Advance alone moves on. The manager's changing methods and
 * its tick touch the stack or the bases first and then call ApplyWorldTrack, so the world follows
 * at once. Other tracks are not written anywhere: their speed is worked out when
 * GetTrackTimeDilation is asked.
 */
#include "TimeDilationManagerComponent.h"

#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/WorldSettings.h"
#include "Math/NumericLimits.h"

// An entry moves the world only if its Track is this name; one left with the default none track
// does not.
const FName FTransientTimeDilation::WorldTrackName(TEXT("World"));

namespace TimeDilationManager
{
	// Infinity counts as 0 too, so an infinite HoldTime is no hold at all; only a negative one
	// lasts until popped.
	float SaneTime(float Seconds)
	{
		return FMath::IsFinite(Seconds) && Seconds > 0.f ? Seconds : 0.f;
	}
}

bool FTransientTimeDilation::IsHeldUntilPopped() const
{
	return HoldTime < 0.f;
}

// With all times 0 the total is 0: such an entry has weight 0 from the start and is retired at the
// next Advance.
float FTransientTimeDilation::GetTotalTime() const
{
	if (IsHeldUntilPopped())
	{
		return TNumericLimits<float>::Max();
	}
	return TimeDilationManager::SaneTime(BlendInTime) + TimeDilationManager::SaneTime(HoldTime) + TimeDilationManager::SaneTime(BlendOutTime);
}

// Scales the distance from normal speed by the weight. With Dilation 0.3 and BlendInTime 0.5, at
// 0.25 seconds the weight is 0.5 and the factor 1 + (0.3 - 1) * 0.5 = 0.65; once blended in it is
// 0.3.
float FTransientTimeDilation::GetFactorAt(float Elapsed) const
{
	const float In = TimeDilationManager::SaneTime(BlendInTime);
	const float Hold = TimeDilationManager::SaneTime(HoldTime);
	const float Out = TimeDilationManager::SaneTime(BlendOutTime);
	float Weight = 0.f;
	// Each division sits behind a comparison that fails when its time is 0, so a missing blend
	// never divides by zero. A held entry stays in the second branch and never reaches its
	// blend-out.
	if (Elapsed < In)
	{
		Weight = Elapsed / In;
	}
	else if (IsHeldUntilPopped() || Elapsed < In + Hold)
	{
		Weight = 1.f;
	}
	else if (Elapsed < In + Hold + Out)
	{
		Weight = 1.f - (Elapsed - In - Hold) / Out;
	}
	// From normal speed towards the entry's own speed as it blends in.
	const float Target = FMath::IsFinite(Dilation) ? FMath::Max(Dilation, 0.f) : 1.f;
	return FMath::Max(0.f, 1.f + (Target - 1.f) * FMath::Clamp(Weight, 0.f, 1.f));
}

UTimeDilationManagerComponent::UTimeDilationManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

// Null as well when the context has no world, the world has no game state yet, or the component is
// being destroyed.
UTimeDilationManagerComponent* UTimeDilationManagerComponent::TryGetInstance(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	UTimeDilationManagerComponent* Manager = GameState != nullptr ? GameState->FindComponentByClass<UTimeDilationManagerComponent>() : nullptr;
	return IsValid(Manager) ? Manager : nullptr;
}

int32 FTransientTimeDilationStack::Push(const FTransientTimeDilation& Dilation)
{
	FEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Id = NextId;
	Entry.Dilation = Dilation;
	// Ids stay non-negative; after two billion pushes they start again from 0.
	NextId = NextId == MAX_int32 ? 0 : NextId + 1;
	return Entry.Id;
}

// Removes the entry outright, without its blend-out: the track's speed jumps by whatever factor
// the entry had.
bool FTransientTimeDilationStack::Pop(int32 Id)
{
	const int32 Index = Entries.IndexOfByPredicate([Id](const FEntry& Entry) { return Entry.Id == Id; });
	if (Index == INDEX_NONE)
	{
		return false;
	}
	Entries.RemoveAt(Index);
	return true;
}

bool FTransientTimeDilationStack::Contains(int32 Id) const
{
	return Entries.ContainsByPredicate([Id](const FEntry& Entry) { return Entry.Id == Id; });
}

bool FTransientTimeDilationStack::Update(int32 Id, float Dilation)
{
	FEntry* Entry = Entries.FindByPredicate([Id](const FEntry& Each) { return Each.Id == Id; });
	if (Entry == nullptr)
	{
		return false;
	}
	// Elapsed stays, so the weight does too: at weight 0.5, going from 0.3 to 0.5 moves the factor
	// from 0.65 to 0.75 at once.
	Entry->Dilation.Dilation = Dilation;
	return true;
}

void FTransientTimeDilationStack::Advance(float RealSeconds)
{
	// Runs backwards because RemoveAt shifts the later entries down; going forwards would skip the
	// one after each removal.
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		FEntry& Entry = Entries[Index];
		Entry.Elapsed += FMath::Max(RealSeconds, 0.f);
		if (Entry.Elapsed >= Entry.Dilation.GetTotalTime())
		{
			Entries.RemoveAt(Index);
		}
	}
}

// With no matching entry the product is 1, and a single factor of 0 stops the track whatever the
// others say.
float FTransientTimeDilationStack::GetProduct(TFunctionRef<bool(const FTransientTimeDilation&)> Filter) const
{
	float Product = 1.f;
	for (const FEntry& Entry : Entries)
	{
		if (Filter(Entry.Dilation))
		{
			Product *= Entry.Dilation.GetFactorAt(Entry.Elapsed);
		}
	}
	return Product;
}

int32 UTimeDilationManagerComponent::PushTimeDilation(const FTransientTimeDilation& Dilation)
{
	const int32 Id = Entries.Push(Dilation);
	ApplyWorldTrack();
	return Id;
}

bool UTimeDilationManagerComponent::PopTimeDilation(int32 Id)
{
	if (!Entries.Pop(Id))
	{
		return false;
	}
	ApplyWorldTrack();
	return true;
}

bool UTimeDilationManagerComponent::HasTimeDilation(int32 Id) const
{
	return Entries.Contains(Id);
}

bool UTimeDilationManagerComponent::UpdateTimeDilation(int32 Id, float Dilation)
{
	if (!Entries.Update(Id, Dilation))
	{
		return false;
	}
	ApplyWorldTrack();
	return true;
}

// A base of 0.5 with entries at 0.5 and 0.4 gives 0.1. Only the world track is then clamped, and
// while dilation is off the base is ignored along with the entries.
float UTimeDilationManagerComponent::GetTrackTimeDilation(FName Track) const
{
	if (IsTimeDilationDisabled())
	{
		return 1.f;
	}
	const float* Base = TrackDilations.Find(Track);
	const float Speed = (Base != nullptr ? *Base : 1.f) * Entries.GetProduct([Track](const FTransientTimeDilation& Dilation) { return Dilation.Track == Track; });
	const UWorld* World = GetWorld();
	const AWorldSettings* Settings = World != nullptr && Track == FTransientTimeDilation::WorldTrackName ? World->GetWorldSettings(false, false) : nullptr;
	return Settings != nullptr ? FMath::Clamp(Speed, Settings->MinGlobalTimeDilation, Settings->MaxGlobalTimeDilation) : Speed;
}

void UTimeDilationManagerComponent::SetTrackTimeDilation(FName Track, float Dilation)
{
	TrackDilations.Add(Track, Dilation);
	ApplyWorldTrack();
}

void UTimeDilationManagerComponent::SetTimeDilationDisabled(FName Name, bool bDisabled)
{
	if (Name.IsNone())
	{
		return;
	}
	if (bDisabled)
	{
		// A name is listed once however often it switches dilation off, so one release undoes them
		// all; other names keep their hold.
		DisabledBy.AddUnique(Name);
	}
	else
	{
		DisabledBy.Remove(Name);
	}
	ApplyWorldTrack();
}

void UTimeDilationManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const UWorld* World = GetWorld();
	const float RealDelta = World != nullptr ? World->DeltaRealTimeSeconds : DeltaTime;
	Entries.Advance(RealDelta);
	ApplyWorldTrack();
}

void UTimeDilationManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The world goes back to its base speed with the manager's entries.
	Entries.Reset();
	ApplyWorldTrack();
	Super::EndPlay(EndPlayReason);
}

void UTimeDilationManagerComponent::ApplyWorldTrack()
{
	UWorld* World = GetWorld();
	// The second false asks for null instead of an assert when the world has no settings.
	AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
	const float Speed = GetTrackTimeDilation(FTransientTimeDilation::WorldTrackName);
	if (Settings == nullptr || Speed == AppliedWorldDilation)
	{
		return;
	}
	// Remembers the value the settings took, so the next call compares against what is really in
	// force.
	AppliedWorldDilation = Settings->SetTimeDilation(Speed);
}
