#include "AITypes.h"

const FAIRequestID FAIRequestID::InvalidRequest(FAIRequestID::InvalidRequestID);
