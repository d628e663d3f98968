/*
 * Keeps an array of instance transforms in component space and logs the changes made to it. Adds
 * and updates pass through ToLocal before they are stored; Record then logs the stored result and
 * calls OnInstancesChanged, through which a subclass reacts. A batch removal logs its entries
 * silently and notifies once at the end. Calls with an invalid index change and log nothing.
 */
#include "Components/InstancedStaticMeshComponent.h"

namespace
{
	// The identity exactly, a negated rotation included (it turns nothing either): what an
	// equality within a tolerance of 0 answers, without its two passes over the rotation.
	bool IsExactIdentity(const FTransform& Transform)
	{
		const FQuat& Q = Transform.GetRotation();
		const FVector& T = Transform.GetTranslation();
		const FVector& S = Transform.GetScale3D();
		return Q.X == 0.f && Q.Y == 0.f && Q.Z == 0.f && FMath::Abs(Q.W) == 1.f && T.X == 0.f && T.Y == 0.f && T.Z == 0.f && S.X == 1.f && S.Y == 1.f
			&& S.Z == 1.f;
	}
}

UInstancedStaticMeshComponent::UInstancedStaticMeshComponent() = default;

UInstancedStaticMeshComponent::UInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UStaticMeshComponent(ObjectInitializer)
{
}

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
	const int32 Index = Instances.Add(ToLocal(InstanceTransform, bWorldSpace));
	// Logged after storing, so the entry holds the component-space transform and a notified
	// subclass already sees the new instance.
	Record(EInstancedMeshCallKind::Add, Index, Instances[Index]);
	return Index;
}

bool UInstancedStaticMeshComponent::UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewInstanceTransform, bool bWorldSpace, bool bMarkRenderStateDirty, bool bTeleport)
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	Instances[InstanceIndex] = ToLocal(NewInstanceTransform, bWorldSpace);
	Record(EInstancedMeshCallKind::Update, InstanceIndex, Instances[InstanceIndex]);
	if (bMarkRenderStateDirty)
	{
		MarkRenderStateDirty();
	}
	return true;
}

bool UInstancedStaticMeshComponent::RemoveInstance(int32 InstanceIndex)
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	// Later instances move down one, so indices a caller holds above this one go stale: removing 1
	// from A, B, C leaves C at 1.
	Instances.RemoveAt(InstanceIndex);
	Record(EInstancedMeshCallKind::Remove, InstanceIndex, FTransform::Identity);
	return true;
}

bool UInstancedStaticMeshComponent::RemoveInstances(const TArray<int32>& InstancesToRemove)
{
	TArray<int32> Sorted = InstancesToRemove;
	Sorted.Sort([](int32 A, int32 B) { return A > B; });
	TArray<bool> Removed;
	Removed.SetNumZeroed(Instances.Num());
	int32 Count = 0;
	// Recorded from the highest index down, as one removal after the other would name them.
	for (const int32 Index : Sorted)
	{
		// The range check comes first because Removed has one flag per instance; the flag then
		// drops duplicates.
		if (Instances.IsValidIndex(Index) && !Removed[Index])
		{
			Removed[Index] = true;
			++Count;
			// No notification yet: the instances are still in the array, and a subclass would
			// react to a half-done batch.
			Record(EInstancedMeshCallKind::Remove, Index, FTransform::Identity, false);
		}
	}
	if (Count == 0)
	{
		return false;
	}
	// One pass keeps the rest in order, instead of a shift per removal.
	int32 Kept = 0;
	for (int32 Index = 0; Index < Instances.Num(); ++Index)
	{
		if (!Removed[Index])
		{
			// Kept never passes Index, so no unread instance is overwritten. Removing {1, 3, 1}
			// from A, B, C, D logs 3 then 1 and leaves A, C.
			Instances[Kept++] = Instances[Index];
		}
	}
	Instances.SetNum(Kept);
	OnInstancesChanged();
	return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
	Instances.Reset();
	// Logged and notified even when there were no instances; INDEX_NONE because no single one is
	// meant.
	Record(EInstancedMeshCallKind::Clear, INDEX_NONE, FTransform::Identity);
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform, bool bWorldSpace) const
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	// Instance first, then component: this order applies the local transform before the
	// component's and reverses ToLocal.
	OutInstanceTransform = bWorldSpace ? Instances[InstanceIndex] * GetComponentTransform() : Instances[InstanceIndex];
	return true;
}

FTransform UInstancedStaticMeshComponent::ToLocal(const FTransform& InstanceTransform, bool bWorldSpace) const
{
	// An identity component has the same local and world space, so the input is stored bit for bit
	// without the relative-transform arithmetic.
	if (!bWorldSpace || IsExactIdentity(GetComponentTransform()))
	{
		return InstanceTransform;
	}
	return InstanceTransform.GetRelativeTransform(GetComponentTransform());
}

void UInstancedStaticMeshComponent::Record(EInstancedMeshCallKind Kind, int32 InstanceIndex, const FTransform& Transform, bool bNotify)
{
	FInstancedMeshCall& Call = Calls.Add_GetRef();
	Call.Kind = Kind;
	Call.InstanceIndex = InstanceIndex;
	Call.Transform = Transform;
	// Notification comes last, once the log entry is filled in.
	if (bNotify)
	{
		OnInstancesChanged();
	}
}
