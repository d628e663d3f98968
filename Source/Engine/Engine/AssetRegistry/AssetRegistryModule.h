#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

// The module "AssetRegistry": hands out the in-memory asset registry.
class ENGINE_API FAssetRegistryModule : public IModuleInterface
{
public:
	FAssetRegistryModule();
	virtual ~FAssetRegistryModule() override;

	IAssetRegistry& Get() const;

private:
	TUniquePtr<IAssetRegistry> Registry;
};
