#pragma once

#include "CoreMinimal.h"

// The services' answer to a contribution: the capsule's new contents and when they were measured.
struct FSocialCapsuleSubmittedContribution
{
	float Value = 0.0f;
	double Timestamp = 0.0;
};
