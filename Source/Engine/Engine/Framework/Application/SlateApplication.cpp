/*
 * Records the colour-vision settings and hands out the one application object, built on first use.
 */
#include "Framework/Application/SlateApplication.h"

void FSlateRenderer::SetColorVisionDeficiencyType(EColorVisionDeficiency Type, int32 Severity, bool bInCorrectDeficiency, bool bInShowCorrectionWithDeficiency)
{
	DeficiencyType = Type;
	DeficiencySeverity = Severity;
	bCorrectDeficiency = bInCorrectDeficiency;
	bShowCorrectionWithDeficiency = bInShowCorrectionWithDeficiency;
	++ChangeCount;
}

// Replaces the whole object, so handlers bound to the resize event go too.
void FSlateRenderer::ResetRecording()
{
	*this = FSlateRenderer();
}

FSlateApplication& FSlateApplication::Get()
{
	static FSlateApplication Application;
	return Application;
}
