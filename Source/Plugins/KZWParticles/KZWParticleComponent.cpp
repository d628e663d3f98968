/*
 * Keeps what an effect was told in two forms: the latest value under each name, and a log of the
 * calls in order. Typed value setters meet in SetParameter, while meshes and other assets are held
 * by weak pointers, so binding them does not keep them alive. Registering enters the component in
 * the world subsystem's list, through which the manager finds the components bound to a mesh.
 * Notifications raised on another thread are queued for the game thread, whereas the setters write
 * to the component at once.
 */
#include "KZWParticleComponent.h"

#include "Async/GameThreadTasks.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "KZWParticleWorldSubsystem.h"

namespace
{
// Names compare as names do (ignoring case), as a map of them would.
template <typename ArrayType>
auto FindNamed(ArrayType& Values, FName Name) -> decltype(&Values.GetData()->Value)
{
	// The result points into the array, so it holds only until the array next grows or is
	// destroyed. A const array gives a pointer to const.
	for (auto& Entry : Values)
	{
		if (Entry.Key == Name)
		{
			return &Entry.Value;
		}
	}
	return nullptr;
}

// A name set again keeps its place and takes the new value, under the name as now given (as a
// map's add would); a new name goes last.
template <typename PairType, typename AllocatorType, typename ValueType>
void SetNamed(TArray<PairType, AllocatorType>& Values, FName Name, const ValueType& Value)
{
	// Looking for the name first keeps names unique, which lets FindNamed stop at its first match.
	// Setting "Size" to 1 and then "size" to 2 leaves one entry holding 2.
	for (PairType& Entry : Values)
	{
		if (Entry.Key == Name)
		{
			Entry.Key = Name;
			Entry.Value = Value;
			return;
		}
	}
	Values.Emplace(Name, Value);
}
}

UKZWParticleComponent::UKZWParticleComponent() = default;

UKZWParticleComponent::UKZWParticleComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer)
{
}

void UKZWParticleComponent::SetEffectName(FName NewEffectName)
{
	// Only the name changes; an effect already running is not restarted until Activate is called.
	EffectName = NewEffectName;
	Record(EKZWParticleComponentCallKind::SetEffect, NewEffectName);
}

void UKZWParticleComponent::SetFloatParameter(FName ParameterName, float Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeFloat(Value));
}

void UKZWParticleComponent::SetIntParameter(FName ParameterName, int32 Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeInt(Value));
}

void UKZWParticleComponent::SetVectorParameter(FName ParameterName, FVector Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeVector(Value));
}

void UKZWParticleComponent::SetColorParameter(FName ParameterName, FLinearColor Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeVector4(FVector4(Value.R, Value.G, Value.B, Value.A)));
}

void UKZWParticleComponent::SetFloat4Parameter(FName ParameterName, FVector4 Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeVector4(Value));
}

void UKZWParticleComponent::SetStaticMeshParameter(FName ParameterName, UObject* StaticMesh)
{
	// A null asset is stored too, so the name stays in the list, and FindObjectParameter returns
	// null for it.
	SetNamed(ObjectParameters, ParameterName, TWeakObjectPtr<UObject>(StaticMesh));
	Record(EKZWParticleComponentCallKind::ObjectParameter, ParameterName, FKZWParticleArgValue(), StaticMesh);
}

void UKZWParticleComponent::SetSkeletalMeshComponent(FName ParameterName, USkeletalMeshComponent* MeshComponent)
{
	SetNamed(SkeletalMeshes, ParameterName, TWeakObjectPtr<USkeletalMeshComponent>(MeshComponent));
	Record(EKZWParticleComponentCallKind::SkeletalMesh, ParameterName, FKZWParticleArgValue(), MeshComponent);
}

namespace
{
	// Runs Raise now on the game thread, or there later, while the component lives.
	template <typename FunctionType>
	void RaiseOnGameThread(UKZWParticleComponent* Component, FunctionType&& Raise)
	{
		// On the game thread the listeners have already run when this returns; from elsewhere they
		// run later.
		if (IsInGameThread())
		{
			Raise(*Component);
			return;
		}
		// The component may be destroyed before the task runs, so the task holds it weakly and
		// does nothing once it is gone. For the same reason Raise takes the component as an
		// argument and does not capture it.
		FGameThreadTasks::Enqueue([Weak = TWeakObjectPtr<UKZWParticleComponent>(Component), Raise = MoveTemp(Raise)]() mutable
		{
			if (UKZWParticleComponent* Alive = Weak.Get())
			{
				Raise(*Alive);
			}
		});
	}
}

void UKZWParticleComponent::RaiseEffectInitialized()
{
	RaiseOnGameThread(this, [](UKZWParticleComponent& Self) { Self.OnEffectInitialized.Broadcast(&Self); });
}

void UKZWParticleComponent::RaiseEffectFinished()
{
	RaiseOnGameThread(this, [](UKZWParticleComponent& Self) { Self.OnEffectFinished.Broadcast(&Self); });
}

void UKZWParticleComponent::RaiseParticleEvent(const FKZWParticleEventArgs& Args)
{
	// Args is captured by value because the caller's object may be gone when a queued task runs.
	RaiseOnGameThread(this, [Args](UKZWParticleComponent& Self) { Self.OnParticleEvent.Broadcast(&Self, Args); });
}

void UKZWParticleComponent::Activate(bool bReset)
{
	// ShouldActivate has to be asked before the base call, which changes the active state it looks
	// at. From inactive, Activate(false) twice and then Activate(true) gives two activations, one
	// reset and three recorded calls.
	const bool bStarts = bReset || ShouldActivate();
	Record(EKZWParticleComponentCallKind::Activate, EffectName, FKZWParticleArgValue::MakeInt(bReset ? 1 : 0));
	if (bStarts)
	{
		++NumActivations;
		NumResets += bReset ? 1 : 0;
	}
	USceneComponent::Activate(bReset);
}

void UKZWParticleComponent::Deactivate()
{
	// Recorded even when the component is already inactive, since the log holds requests and not
	// changes of state.
	Record(EKZWParticleComponentCallKind::Deactivate, EffectName);
	USceneComponent::Deactivate();
}

const FKZWParticleArgValue* UKZWParticleComponent::FindParameter(FName ParameterName) const
{
	return FindNamed(Parameters, ParameterName);
}

UObject* UKZWParticleComponent::FindObjectParameter(FName ParameterName) const
{
	const TWeakObjectPtr<UObject>* Found = FindNamed(ObjectParameters, ParameterName);
	// Null covers three cases: a name never set, a name set to null and an object destroyed since.
	return Found != nullptr ? Found->Get() : nullptr;
}

USkeletalMeshComponent* UKZWParticleComponent::FindSkeletalMeshComponent(FName ParameterName) const
{
	const TWeakObjectPtr<USkeletalMeshComponent>* Found = FindNamed(SkeletalMeshes, ParameterName);
	return Found != nullptr ? Found->Get() : nullptr;
}

bool UKZWParticleComponent::UsesSkeletalMesh(const USkeletalMeshComponent* MeshComponent) const
{
	for (const auto& Pair : SkeletalMeshes)
	{
		// Without the null test, a null argument would match an entry whose mesh has been
		// destroyed, because its weak pointer also reads as null.
		if (MeshComponent != nullptr && Pair.Value.Get() == MeshComponent)
		{
			return true;
		}
	}
	return false;
}

void UKZWParticleComponent::ClearRecording()
{
	// Parameters, bound meshes and the effect name stay, so a test can clear the log and still
	// read the current values.
	Calls.Empty();
	NumActivations = 0;
	NumResets = 0;
}

void UKZWParticleComponent::OnRegister()
{
	USceneComponent::OnRegister();
	UWorld* World = GetWorld();
	if (UKZWParticleWorldSubsystem* Subsystem = World != nullptr ? World->GetSubsystem<UKZWParticleWorldSubsystem>() : nullptr)
	{
		Subsystem->AddParticleComponent(this);
	}
}

void UKZWParticleComponent::OnUnregister()
{
	UWorld* World = GetWorld();
	if (UKZWParticleWorldSubsystem* Subsystem = World != nullptr ? World->GetSubsystem<UKZWParticleWorldSubsystem>() : nullptr)
	{
		// Undoes OnRegister in reverse order: the component leaves the subsystem's list before the
		// base class unregisters it.
		Subsystem->RemoveParticleComponent(this);
	}
	USceneComponent::OnUnregister();
}

void UKZWParticleComponent::Record(EKZWParticleComponentCallKind Kind, FName Name, const FKZWParticleArgValue& Value, UObject* Object)
{
	FKZWParticleComponentCall& Call = Calls.Add_GetRef();
	Call.Kind = Kind;
	Call.Name = Name;
	Call.Value = Value;
	Call.Object = Object;
}

void UKZWParticleComponent::SetParameter(FName ParameterName, const FKZWParticleArgValue& Value)
{
	// The value is replaced but the log grows: setting one name to 1 and then 2 leaves one
	// parameter and two recorded calls.
	SetNamed(Parameters, ParameterName, Value);
	Record(EKZWParticleComponentCallKind::Parameter, ParameterName, Value);
}

void UKZWParticleComponent::SetRotatorParameter(FName ParameterName, FRotator Value)
{
	SetVectorParameter(ParameterName, FVector(Value.Pitch, Value.Yaw, Value.Roll));
}

void UKZWParticleComponent::RefreshSkeletalMeshComponent(USkeletalMeshComponent* MeshComponent)
{
	// A null mesh would otherwise match the names whose mesh is gone and record them again.
	if (MeshComponent == nullptr)
	{
		return;
	}
	// Names are gathered first because SetSkeletalMeshComponent writes to the array being walked.
	TArray<FName, TInlineAllocator<4>> Names;
	for (const TPair<FName, TWeakObjectPtr<USkeletalMeshComponent>>& Entry : SkeletalMeshes)
	{
		if (Entry.Value.Get() == MeshComponent)
		{
			Names.Add(Entry.Key);
		}
	}
	for (const FName Name : Names)
	{
		// The pointer stays the same; what the refresh adds is a new SkeletalMesh call per name,
		// so a mesh bound under two names logs two.
		SetSkeletalMeshComponent(Name, MeshComponent);
	}
}

void UKZWParticleComponent::RunParameterUpdates(float DeltaTime)
{
	// Listeners without arguments run first, so where both hooks write the same parameter, the one
	// with the frame time has the last word.
	OnUpdateParameters.Broadcast();
	OnUpdateParametersDelta.Broadcast(DeltaTime);
}
