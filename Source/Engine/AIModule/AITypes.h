#pragma once

#include "CoreMinimal.h"

// The id of one AI request (a move); 0 is invalid.
struct AIMODULE_API FAIRequestID
{
	static constexpr uint32 InvalidRequestID = 0;

	FAIRequestID(uint32 InID = InvalidRequestID)
		: RequestID(InID)
	{
	}

	bool IsValid() const { return RequestID != InvalidRequestID; }
	uint32 GetID() const { return RequestID; }
	bool operator==(const FAIRequestID& Other) const { return RequestID == Other.RequestID; }
	bool operator!=(const FAIRequestID& Other) const { return RequestID != Other.RequestID; }

	static const FAIRequestID InvalidRequest;

private:
	uint32 RequestID;
};
