/*
 * Marks the tree outdated on each instance change and drops the mark when a build is counted.
 */
#include "Components/HierarchicalInstancedStaticMeshComponent.h"

UHierarchicalInstancedStaticMeshComponent::UHierarchicalInstancedStaticMeshComponent() = default;

UHierarchicalInstancedStaticMeshComponent::UHierarchicalInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UInstancedStaticMeshComponent(ObjectInitializer)
{
}

bool UHierarchicalInstancedStaticMeshComponent::BuildTreeIfOutdated(bool bAsync, bool bForceUpdate)
{
	if (!bTreeOutdated && !bForceUpdate)
	{
		return false;
	}
	bTreeOutdated = false;
	++NumTreeBuilds;
	// An async build counts in both totals.
	NumAsyncTreeBuilds += bAsync ? 1 : 0;
	return true;
}

void UHierarchicalInstancedStaticMeshComponent::OnInstancesChanged()
{
	bTreeOutdated = true;
	// With this off, the mark waits for the caller: 100 adds then cost one build instead of 100.
	if (bAutoRebuildTreeOnInstanceChanges)
	{
		BuildTreeIfOutdated(false, false);
	}
}
