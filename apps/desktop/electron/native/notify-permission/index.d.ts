/** What the system says about the application's notifications. */
export interface NotificationStatus {
  /**
   * The user's decision. "unknown": the system reported a status this module does not know, reported no
   * settings, or did not answer within 2 seconds. "unavailable": the process runs from no application
   * bundle (plain `node`), or the system has no notification centre for it.
   */
  status: 'not-determined' | 'denied' | 'granted' | 'provisional' | 'unknown' | 'unavailable';
  /** The system reports the notification-centre setting as enabled. */
  showsInNotificationCenter: boolean;
  /** The system reports the sound setting as enabled. */
  soundEnabled: boolean;
}

/** The outcome of asking the user for permission. */
export interface PermissionRequest {
  /** The system's answer: notifications are allowed. */
  granted: boolean;
  /**
   * The user was asked and the system answered without error within 120 seconds. False when the process
   * cannot ask (see `NotificationStatus.status` "unavailable"), the request failed, or the time ran out.
   */
  asked: boolean;
}

/** Reads the notification settings, blocking the calling thread for at most about 2 seconds. */
export declare function getStatus(): NotificationStatus;

/**
 * Asks the user to allow alerts, sounds and badges, blocking the calling thread until the user answers or
 * for at most about 120 seconds.
 */
export declare function requestPermission(): PermissionRequest;
