#pragma once

#include "Game/Components/AltFireComponent.h"

// Tests step into the alternate fire's mode directly, as its input handlers and multicasts do.
struct FAltFireTestAccess : UAltFireComponent
{
	static void EnterMode(UAltFireComponent& AltFire) { (AltFire.*(&FAltFireTestAccess::ActivateAltFireMode))(); }
	static void PressButton(UAltFireComponent& AltFire) { (AltFire.*(&FAltFireTestAccess::OnAltFireButtonPressed))(); }
	static void ReleaseButton(UAltFireComponent& AltFire) { (AltFire.*(&FAltFireTestAccess::OnAltFireButtonReleased))(); }
	static void TriggerState(UAltFireComponent& AltFire, int32 Index) { (AltFire.*(&FAltFireTestAccess::OnAimTriggerStateChanged))(Index); }
};
