#pragma once

#include "Game/Components/LockOnComponent.h"

// Tests press and let go of lock-on as its input bindings do.
struct FLockOnTestAccess : ULockOnComponent
{
	static void Press(ULockOnComponent& LockOn) { (LockOn.*(&FLockOnTestAccess::OnLockOnPressed))(); }
	static void Release(ULockOnComponent& LockOn) { (LockOn.*(&FLockOnTestAccess::OnLockOnReleased))(); }
};
