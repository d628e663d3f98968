#include "AssetRegistry/AssetRegistryModule.h"

#include "Modules/ModuleManager.h"
#include "Private/ContentAssetLoader.h"

namespace
{
	// The dependencies content loading recorded.
	class FContentAssetRegistry : public IAssetRegistry
	{
	public:
		virtual bool GetDependencies(FName PackageName, TArray<FName>& OutDependencies, UE::AssetRegistry::EDependencyCategory Category,
			UE::AssetRegistry::EDependencyQuery Flags) const override
		{
			const TArray<FName>* Dependencies = UE::CoreUObject::Private::FindContentPackageDependencies(PackageName);
			if (Dependencies == nullptr)
			{
				return false;
			}
			OutDependencies.Append(*Dependencies);
			return true;
		}
	};
}

FAssetRegistryModule::FAssetRegistryModule()
	: Registry(MakeUnique<FContentAssetRegistry>())
{
}

FAssetRegistryModule::~FAssetRegistryModule() = default;

IAssetRegistry& FAssetRegistryModule::Get() const
{
	return *Registry;
}

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)
