#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "MediaTexture.generated.h"

// The texture a media player draws its video into; nothing is drawn headless, so it only
// names where content shows a movie.
UCLASS(BlueprintType)
class MEDIAASSETS_API UMediaTexture : public UTexture
{
	GENERATED_BODY()
};
