#pragma once

#include "CoreMinimal.h"

struct FAssetData;

namespace UE::AssetRegistry
{
	enum class EDependencyCategory : uint8
	{
		Package = 0x01,
	};

	enum class EDependencyQuery : uint32
	{
		NoRequirements = 0,
		Hard = 0x1,
	};
}

// What the engine knows of assets without loading them. Here it is the packages content loads
// made and what their objects refer to: a package's dependencies are the other packages its
// loaded objects name (all of them hard references).
class ENGINE_API IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	// Appends the packages PackageName depends on, in the order its objects name them; false for
	// a package the registry does not know.
	virtual bool GetDependencies(FName PackageName, TArray<FName>& OutDependencies, UE::AssetRegistry::EDependencyCategory Category = UE::AssetRegistry::EDependencyCategory::Package,
		UE::AssetRegistry::EDependencyQuery Flags = UE::AssetRegistry::EDependencyQuery::NoRequirements) const = 0;
	// Adds the names of ClassNames and of every class derived from one of them, leaving out
	// ExcludedClassNames and what derives from those: the classes in memory by their parents,
	// the content classes by the parents their files name (none is loaded to answer).
	virtual void GetDerivedClassNames(const TArray<FName>& ClassNames, const TSet<FName>& ExcludedClassNames, TSet<FName>& OutDerivedClassNames) const = 0;
	// Appends the assets of the class. The registry lists only the content classes, as assets
	// of class "Blueprint" (with their "GeneratedClass" and "ParentClass" tags); false for any
	// other class.
	virtual bool GetAssetsByClass(FName ClassName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const = 0;
};
