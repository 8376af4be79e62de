#include "node_api_conventions/never_throws.h"

#include "node_api_conventions/results.h"

namespace NodeApi {

napi_value fallbackValue(napi_env env, Fallback fallback) {
    switch (fallback) {
        case Fallback::null:
            return nullValue(env);
        case Fallback::falseValue:
            return booleanValue(env, false);
        case Fallback::undefined:
            break;
    }
    return undefinedValue(env);
}

}  // namespace NodeApi
