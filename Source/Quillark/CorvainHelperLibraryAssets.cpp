// The helper library's asset queries: the animation sequences an asset depends on.
#include "CorvainHelperLibrary.h"

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Depth first through the package's dependencies, each package once.
	void CollectReferencedSequences(const IAssetRegistry& Registry, FName PackageName, const UObject* Skeleton, TArray<FName>& Visited, TArray<UAnimSequence*>& OutSequences)
	{
		Visited.Add(PackageName);
		TArray<FName> Dependencies;
		Registry.GetDependencies(PackageName, Dependencies, UE::AssetRegistry::EDependencyCategory::Package, UE::AssetRegistry::EDependencyQuery::Hard);
		for (const FName& Dependency : Dependencies)
		{
			// Only what is loaded already: nothing is loaded to answer.
			const UPackage* Package = Cast<UPackage>(FSoftObjectPath(Dependency.ToString()).ResolveObject());
			if (Package == nullptr || Visited.Contains(Package->GetFName()))
			{
				continue;
			}
			TArray<UObject*> Objects;
			GetObjectsWithOuter(Package, Objects, true);
			for (UObject* Object : Objects)
			{
				UAnimSequence* Sequence = Cast<UAnimSequence>(Object);
				if (IsValid(Sequence) && (Skeleton == nullptr || Sequence->GetSkeleton() == Skeleton))
				{
					OutSequences.Add(Sequence);
				}
			}
			CollectReferencedSequences(Registry, Package->GetFName(), Skeleton, Visited, OutSequences);
		}
	}
}

void UCorvainHelperLibrary::GetAllAnimationSequencesReferencedByAsset(UClass* AssetClass, UObject* Skeleton, TArray<UAnimSequence*>& OutSequences)
{
	const UPackage* Start = AssetClass != nullptr ? AssetClass->GetOutermost() : nullptr;
	if (Start == nullptr)
	{
		return;
	}
	const FAssetRegistryModule& Module = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry"));
	TArray<FName> Visited;
	CollectReferencedSequences(Module.Get(), Start->GetFName(), Skeleton, Visited, OutSequences);
}
