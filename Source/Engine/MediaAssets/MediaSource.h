#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MediaSource.generated.h"

// Where a piece of media comes from; players open it by its URL.
UCLASS(Abstract, BlueprintType)
class MEDIAASSETS_API UMediaSource : public UObject
{
	GENERATED_BODY()

public:
	virtual FString GetUrl() const { return FString(); }
};

// Media in a file: "file://" and its path.
UCLASS(BlueprintType)
class MEDIAASSETS_API UFileMediaSource : public UMediaSource
{
	GENERATED_BODY()

public:
	virtual FString GetUrl() const override { return FilePath.IsEmpty() ? FString() : TEXT("file://") + FilePath; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "File")
	FString FilePath;
};
