/*
 * Sets the inherited burst to one bullet without added delay.
 */
#include "Game/Weapons/FiringBehaviors/SingleShot.h"

USingleShot::USingleShot()
{
	BulletsPerBurst = 1;
	DelayBetweenBursts = 0.f;
}
