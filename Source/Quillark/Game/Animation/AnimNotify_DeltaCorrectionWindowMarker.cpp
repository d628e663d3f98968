/*
 * Builds the marker's editor label, such as "Delta Correction 2: Start", and does nothing when
 * played.
 */
#include "Game/Animation/AnimNotify_DeltaCorrectionWindowMarker.h"

FString UAnimNotify_DeltaCorrectionWindowMarker::GetNotifyName() const
{
	// Stays in the label if MarkerType holds a value outside the three cases.
	const TCHAR* Kind = TEXT("INVALID");
	switch (MarkerType)
	{
	case EDeltaCorrectionWindowMarkerType::WindowStart:
		Kind = TEXT("Start");
		break;
	case EDeltaCorrectionWindowMarkerType::WindowEnd:
		Kind = TEXT("End");
		break;
	case EDeltaCorrectionWindowMarkerType::WindowTargetReachPoint:
		Kind = TEXT("Target");
		break;
	}
	return FString::Printf(TEXT("Delta Correction %i: %s"), static_cast<int32>(WindowID), Kind);
}
