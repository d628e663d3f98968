#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "ZRNDeveloperGUIInterface.generated.h"

UINTERFACE(MinimalAPI)
class ZRNGAME_API UZRNDeveloperGUIInterface : public UInterface
{
	GENERATED_BODY()
};

// An object with a developer window of its own: while the ImGui host draws, the debug menu opens
// a window titled by the object's name and calls OnDrawDeveloperGUI inside it, which makes
// ImGui calls only (and leaves ImGui's stacks as it found them).
class ZRNGAME_API IZRNDeveloperGUIInterface
{
	GENERATED_BODY()

public:
	virtual void OnDrawDeveloperGUI() {}
};
