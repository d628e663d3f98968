// The helper library's asset queries: the animation sequences an asset depends on, and the
// content classes derived from a class.
#include "CorvainHelperLibrary.h"

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Depth first through the package's dependencies, each package once.
	void CollectReferencedSequences(const IAssetRegistry& Registry, FName PackageName, const UObject* Skeleton, TArray<FName>& Visited, TArray<UAnimSequence*>& OutSequences)
	{
		// Marked before descending, so packages that depend on each other in a circle end the
		// recursion. Visited and OutSequences are shared by all levels of the walk.
		Visited.Add(PackageName);
		TArray<FName> Dependencies;
		// Only hard package dependencies are followed; an asset held by a soft reference is not
		// reached through it.
		Registry.GetDependencies(PackageName, Dependencies, UE::AssetRegistry::EDependencyCategory::Package, UE::AssetRegistry::EDependencyQuery::Hard);
		for (const FName& Dependency : Dependencies)
		{
			// Only what is loaded already: nothing is loaded to answer.
			const UPackage* Package = Cast<UPackage>(FSoftObjectPath(Dependency.ToString()).ResolveObject());
			// A package that is not loaded ends its branch: its own dependencies are not looked at
			// from here, even where those are loaded.
			if (Package == nullptr || Visited.Contains(Package->GetFName()))
			{
				continue;
			}
			TArray<UObject*> Objects;
			// The last argument includes nested objects, so sequences inside other objects of the
			// package are found too.
			GetObjectsWithOuter(Package, Objects, true);
			for (UObject* Object : Objects)
			{
				UAnimSequence* Sequence = Cast<UAnimSequence>(Object);
				// A null Skeleton turns the filter off and takes sequences of all skeletons.
				if (IsValid(Sequence) && (Skeleton == nullptr || Sequence->GetSkeleton() == Skeleton))
				{
					OutSequences.Add(Sequence);
				}
			}
			CollectReferencedSequences(Registry, Package->GetFName(), Skeleton, Visited, OutSequences);
		}
	}
}

// The walk starts at the package that holds the class. That package is marked visited without its
// own objects being gathered, so the results come from its dependencies alone. OutSequences is
// appended to, never cleared.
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

void UCorvainHelperLibrary::GetAllBlueprintClassesWithBaseClass(UClass* BaseClass, TArray<UClass*>& OutClasses)
{
	if (BaseClass == nullptr)
	{
		return;
	}
	const IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	TSet<FName> Derived;
	Registry.GetDerivedClassNames({BaseClass->GetFName()}, TSet<FName>(), Derived);
	TArray<FAssetData> Blueprints;
	Registry.GetAssetsByClass(TEXT("Blueprint"), Blueprints, true);
	for (const FAssetData& Asset : Blueprints)
	{
		FString Generated;
		// The tag names the class a blueprint generates. Without it there is no name to compare,
		// and without a package name nothing to look up.
		if (!Asset.GetTagValue(TEXT("GeneratedClass"), Generated) || Asset.PackageName.IsNone())
		{
			continue;
		}
		// The tag is in export text form. For example, BlueprintGeneratedClass'/Game/A.A_C'
		// becomes /Game/A.A_C here, and the object name taken from it below is A_C.
		const FString ObjectPath = FPackageName::ExportTextPathToObjectPath(Generated);
		// Compared by name from registry data, before loading, so blueprints outside the wanted
		// hierarchy are not loaded just to be turned down.
		if (!Derived.Contains(FName(*FPackageName::ObjectPathToObjectName(ObjectPath))))
		{
			continue;
		}
		// The class's package holds it and its default; loading the class loads the package.
		UPackage* Package = FindPackage(nullptr, *Asset.PackageName.ToString());
		if (Package == nullptr && LoadObject<UClass>(nullptr, *ObjectPath) != nullptr)
		{
			Package = FindPackage(nullptr, *Asset.PackageName.ToString());
		}
		// Still null when the class failed to load; that blueprint is left out and the search goes
		// on.
		if (Package == nullptr)
		{
			continue;
		}
		TArray<UObject*> Objects;
		GetObjectsWithOuter(Package, Objects, true);
		for (UObject* Object : Objects)
		{
			UClass* Class = Cast<UClass>(Object);
			// The editor keeps a skeleton class, prefixed SKEL, beside the real generated class in
			// the same package; it must not be handed out as a usable class.
			if (IsValid(Class) && !Class->GetName().StartsWith(TEXT("SKEL"), ESearchCase::CaseSensitive))
			{
				OutClasses.AddUnique(Class);
			}
		}
	}
}
