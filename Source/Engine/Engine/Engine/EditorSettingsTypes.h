#pragma once

#include "CoreMinimal.h"
#include "EditorSettingsTypes.generated.h"

// How the mouse is captured when play starts in the editor.
UENUM()
enum class EMouseInputMode : uint8
{
	NoCapture = 0,
	CapturePermanently = 1,
	CaptureDuringMouseDown = 2,
};

// The editor mode a developer setting applies in.
UENUM()
enum class EEditorMode : uint8
{
	Never = 0,
	Always = 1,
	PlayInEditorOnly = 2,
};
