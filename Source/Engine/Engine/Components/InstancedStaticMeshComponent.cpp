#include "Components/InstancedStaticMeshComponent.h"

UInstancedStaticMeshComponent::UInstancedStaticMeshComponent() = default;

UInstancedStaticMeshComponent::UInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UStaticMeshComponent(ObjectInitializer)
{
}

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
	const int32 Index = Instances.Add(ToLocal(InstanceTransform, bWorldSpace));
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
	Instances.RemoveAt(InstanceIndex);
	Record(EInstancedMeshCallKind::Remove, InstanceIndex, FTransform::Identity);
	return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
	Instances.Reset();
	Record(EInstancedMeshCallKind::Clear, INDEX_NONE, FTransform::Identity);
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform, bool bWorldSpace) const
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	OutInstanceTransform = bWorldSpace ? Instances[InstanceIndex] * GetComponentTransform() : Instances[InstanceIndex];
	return true;
}

FTransform UInstancedStaticMeshComponent::ToLocal(const FTransform& InstanceTransform, bool bWorldSpace) const
{
	if (!bWorldSpace || GetComponentTransform().Equals(FTransform::Identity, 0.f))
	{
		return InstanceTransform;
	}
	return InstanceTransform.GetRelativeTransform(GetComponentTransform());
}

void UInstancedStaticMeshComponent::Record(EInstancedMeshCallKind Kind, int32 InstanceIndex, const FTransform& Transform)
{
	FInstancedMeshCall& Call = Calls.Add_GetRef();
	Call.Kind = Kind;
	Call.InstanceIndex = InstanceIndex;
	Call.Transform = Transform;
}
