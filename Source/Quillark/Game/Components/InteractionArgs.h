#pragma once

#include "CoreMinimal.h"
#include "InteractionArgs.generated.h"

// The state of one interaction of an object; a larger value is stronger and wins a merge.
UENUM(BlueprintType)
enum class EInteractionMode : uint8
{
	None = 0,
	Action = 1,
	Blocked = 2,
};

// Which of the player's two interaction inputs an interaction uses.
UENUM(BlueprintType)
enum class EInteractMode : uint8
{
	Primary = 0,
	Secondary = 1,
	None = 2,
};

// What an object offers a player and which texts to show; several sources are merged into one.
USTRUCT(BlueprintType)
struct QUILLARK_API FInteractionArgs
{
	GENERATED_BODY()

	FInteractionArgs();

	// Offered primary interaction with the prompt Text.
	static FInteractionArgs MakePrompt(const FText& Text);
	// The primary interaction (and the secondary one with bBlockSecondary) shown but refused for
	// the reason Text.
	static FInteractionArgs MakeBlocked(const FText& Text, bool bBlockSecondary);

	// Combines Other into this record: the stronger mode wins, blocked reasons accumulate once,
	// and with bConditional a blocked target keeps its texts.
	void Merge(const FInteractionArgs& Other, bool bConditional);

	// Appends each of Other's reasons that List does not hold yet.
	static void AppendBlockedInfos(TArray<FText>& List, const TArray<FText>& Other);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	EInteractionMode Mode = EInteractionMode::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	EInteractionMode ModeSecondary = EInteractionMode::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	uint8 bTitleOverride : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	FText Title;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	uint8 bDescriptionOverride : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	FText Description;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	uint8 bPromptOverride : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	FText Prompt;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	uint8 bPromptSecondaryOverride : 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	FText PromptSecondary;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	TArray<FText> BlockedInfos;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	uint8 bExtendedDataOverride : 1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Interaction")
	UObject* ExtendedData = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	uint8 bDoNotInterceptSecondaryInteractInput : 1;
};
