/*
 * Returns the same instance for a collection on each request, searching those already made and
 * creating one on the first request.
 */
#include "Materials/Private/MaterialParameterCollectionSubsystem.h"

#include "Materials/MaterialParameterCollectionInstance.h"

UMaterialParameterCollectionInstance* UMaterialParameterCollectionSubsystem::FindOrAddInstance(const UMaterialParameterCollection* Collection)
{
	for (UMaterialParameterCollectionInstance* Instance : Instances)
	{
		if (Instance != nullptr && Instance->GetCollection() == Collection)
		{
			return Instance;
		}
	}
	UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(this);
	Instance->SetCollection(Collection);
	// The UPROPERTY array keeps the new instance reachable for the garbage collector.
	Instances.Add(Instance);
	return Instance;
}
