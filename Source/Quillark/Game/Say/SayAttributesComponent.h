#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Math/LinearColor.h"
#include "ZRNActorComponent.h"
#include "SayAttributesComponent.generated.h"

// Put on an actor that speaks: how its lines are shown and which channel they take by default.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USayAttributesComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FName SpeakerName;

	// The name shown with the subtitles.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FText SpeakerDisplayName;

	// The channel of a line that names none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	int32 DefaultChannel = 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FSlateFontInfo Font;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Say")
	FLinearColor TextColor = FLinearColor::White;
};
