#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetManager.h"
#include "CorvainAssetManager.generated.h"

// The project's asset manager: puts every always-cooked map into a download chunk.
UCLASS()
class QUILLARK_API UCorvainAssetManager : public UAssetManager
{
	GENERATED_BODY()

public:
	virtual FPrimaryAssetRules GetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId) const override;

private:
	FPrimaryAssetRules ApplyMapAssetRulesChunking(FName AssetName, FPrimaryAssetId PrimaryAssetId, FPrimaryAssetRules Rules) const;
};
